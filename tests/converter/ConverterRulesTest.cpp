// The converter's rules that need no window: input types, folder listing,
// size texts, file-name heads, counters and the panel's formats.

#include "common/records/KilobyteText.h"
#include "converter/ConverterInputs.h"
#include "converter/ConverterOutputs.h"
#include "platform/audio/AudioFile2.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <QDir>

// Calls the converter's window-free rules directly with tables of cases and compares their exact
// results. Each case loop wraps its checks in SCOPED_TRACE, so a failure names the input that
// caused it.
TEST(ConverterRulesTest, InputTypesMatchTheirExtensionsInAnyCase)
{
    // ConvInExt is read only after FillConvInExt has filled it, and the checks rely on its entries
    // at indexes 0, 9 and 10.
    FillConvInExt();
    EXPECT_EQ(ConvInExt[0], ".WMA");
    EXPECT_EQ(ConvInExt[9], ".MP+");
    EXPECT_EQ(ConvInExt[10], ".g721");  // not derived from the caption "G.721"

    // With every input type enabled, the row count depends only on the name; "mp3" and "x.mp3.txt"
    // match nothing, so only a final extension counts.
    std::array<bool, InputTypeCount> all;
    all.fill(true);
    struct Case {
        const char* name;
        int rows;
    };
    for (const Case& c : {Case{"SONG.Mp3", 1}, {"a.mpeg", 1}, {"track.mp+", 1}, {"call.G721", 1},
                          {"call.g.721", 0}, {"noise.aiff", 0}, {"mp3", 0}, {"x.mp3.txt", 0}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MatchingInputRows(c.name, all), c.rows);
    }
    std::array<bool, InputTypeCount> noMp3 = all;
    // Clearing index 4 drops "SONG.Mp3" to no matching rows, while ".Mp2" still matches one row.
    noMp3[4] = false;
    EXPECT_EQ(MatchingInputRows("SONG.Mp3", noMp3), 0);
    EXPECT_EQ(MatchingInputRows("SONG.Mp2", noMp3), 1);
}

TEST(ConverterRulesTest, FileListHoldsTheNormalFilesByNameIgnoringCase)
{
    const QString folder = HomeFile("in");
    for (const char* name : {"b.mp3", "a.WAV", "D.MPEG", "c.txt", ".e.mp3"})
        ASSERT_TRUE(WriteWholeFile(folder + "/" + name, "x"));
    // A folder named like an MP3 and the hidden ".e.mp3" are left out, and "c.txt" is kept
    // whatever its type; the expected order a, b, c, D shows a sort that ignores case.
    ASSERT_TRUE(QDir().mkpath(folder + "/f.mp3"));
    EXPECT_EQ(FolderFileList(folder), QStringList({"a.WAV", "b.mp3", "c.txt", "D.MPEG"}));
    // An empty path or a missing folder gives an empty list.
    EXPECT_EQ(FolderFileList(""), QStringList());
    EXPECT_EQ(FolderFileList(HomeFile("missing")), QStringList());
}

TEST(ConverterRulesTest, SizeTextsAreWholeKilobytesGroupedAndPadded)
{
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    struct Case {
        qint64 bytes;
        const char* text;
    };
    // Sizes are whole kilobytes, right-aligned to eight characters: 1536000 / 1024 = 1500 gives "
    // 1,500", and 1000 rounds down to 0. 3000000000 / 1024 = 2929687.5 gives "2,929,687", nine
    // characters, which is not cut.
    for (const Case& c : {Case{0, "       0 KB"}, {1000, "       0 KB"}, {1024, "       1 KB"},
                          {1536000, "   1,500 KB"}, {3000000000LL, "2,929,687 KB"}}) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(KilobyteText(c.bytes, english), c.text);
    }
    // The locale decides the group separator; German uses a full stop.
    EXPECT_EQ(KilobyteText(1536000, QLocale(QLocale::German)), "   1.500 KB");
}

TEST(ConverterRulesTest, FileHeadSplitsAtTheLastFullStop)
{
    struct Case {
        const char* in;
        const char* head;
        const char* tail;
    };
    for (const Case& c : {Case{"/Out.2/song.live.mp3", "/Out.2/song.live", "mp3"}, {"/Out/song.", "/Out/song", ""},
                          {"/Out/song", "kept", "kept too"}}) {
        SCOPED_TRACE(c.in);
        // The preset texts show the case where GetFileHead leaves both outputs as they were, which
        // is a name with no full stop.
        QString head = "kept", tail = "kept too";
        GetFileHead(c.in, head, tail);
        EXPECT_EQ(head, c.head);
        EXPECT_EQ(tail, c.tail);
    }
}

TEST(ConverterRulesTest, CountersLineUsesTheSingularUpToOne)
{
    // Both 0 and 1 take the singular "File".
    EXPECT_EQ(CountersLine(0, 0, 0), "0 File Created/0 File Converted(Total 0)");
    EXPECT_EQ(CountersLine(1, 1, 1), "1 File Created/1 File Converted(Total 1)");
    EXPECT_EQ(CountersLine(12, 4, 4), "12 Files Created/4 Files Converted(Total 4)");
    EXPECT_EQ(CountersLine(2, 1, 3), "2 Files Created/1 File Converted(Total 3)");
    // Past the 16-bit range the counts stay positive.
    EXPECT_EQ(CountersLine(40000, 2, 2), "40000 Files Created/2 Files Converted(Total 2)");
}

TEST(ConverterRulesTest, CheckMarksToggleOrChooseAndTellAChange)
{
    ImageCheckSet<3> set({1, 0, 0});
    // The second argument 0 clears a mark and 1 chooses it; the result tells whether the mark
    // changed.
    EXPECT_TRUE(set.apply(0, 0));   // click on a chosen item clears it
    EXPECT_EQ(set.mark(0), "0");
    EXPECT_TRUE(set.apply(0, 1));   // a double click chooses it again
    EXPECT_FALSE(set.apply(0, 1));  // choosing a chosen item changes nothing
    EXPECT_TRUE(set.checked(0));
    EXPECT_FALSE(set.checked(1));
}

TEST(ConverterRulesTest, PanelFormatsFollowTheRateWithTheSpeechFormatsAt8000Hz)
{
    struct Case {
        int frequency;
        bool mp2Made;
        const char* mp2Kbps;
    };
    // At 8000 Hz no MP2 format is made; from 22050 Hz the MP2 rate is 160 kbps, and from 44100 Hz
    // it is 192 kbps.
    for (const Case& c : {Case{8000, false, ""}, {22050, true, "160 kbps"}, {44100, true, "192 kbps"}}) {
        SCOPED_TRACE(c.frequency);
        AudioFile2 writer;
        PanelValues v;
        v.Frequency = c.frequency;
        v.Channels = 1;
        const PanelFormatStrings s = ApplyPanelFormats(writer, v);
        EXPECT_EQ(s.MP2.isEmpty(), !c.mp2Made) << s.MP2.toStdString();
        EXPECT_TRUE(s.MP2.contains(c.mp2Kbps)) << s.MP2.toStdString();
        const QString rate = GroupedNumber(c.frequency) + " Hz";
        // ADPCM and u-law follow the panel's rate, while GSM, VOX, G.723 and G.726 stay at 8000
        // Hz.
        for (const QString& box : {s.ADPCM, s.ULAW})
            EXPECT_TRUE(box.contains(rate)) << box.toStdString();
        for (const QString& box : {s.GSM, s.VOX, s.G723, s.G726})
            EXPECT_TRUE(box.contains("8,000 Hz")) << box.toStdString();
        EXPECT_FALSE(s.DSP.isEmpty());
        // The G.726 format is set last.
        EXPECT_EQ(writer.CurrentFormat().codec, AudioCodec::G726);
        EXPECT_EQ(writer.FormatString(), s.G726);
    }
    // Mp2Kbps gives 0 below 16000 Hz, 160 from 16000 and 192 from 32000.
    EXPECT_EQ(Mp2Kbps(11025), 0);
    EXPECT_EQ(Mp2Kbps(16000), 160);
    EXPECT_EQ(Mp2Kbps(32000), 192);
    EXPECT_EQ(OutputRate(OutULAW, 11025), 11025);
    // G.721 output is always 8000 Hz, even for a 48000 Hz input, while u-law keeps the input rate.
    EXPECT_EQ(OutputRate(OutG721, 48000), 8000);
}
