#include "common/records/CurPath.h"
#include "common/records/OptionsRecord.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QtEndian>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

// Options.dat as the layout describes it, built by hand so that the module's
// own writer is not its test.
QByteArray recordBytes(const QByteArray& folder, quint8 display = 0, qint16 startup = 0,
                       const QList<qint16>& columns = {0, 0, 0, 0, 0, 0, 0})
{
    QByteArray b(69, '\0');
    b[0] = char(display);
    qToLittleEndian<qint16>(startup, b.data() + 51);
    for (int i = 0; i < 7; ++i)
        qToLittleEndian<qint16>(columns[i], b.data() + 53 + 2 * i);
    qToLittleEndian<quint16>(quint16(folder.size()), b.data() + 67);
    return b + folder;
}

void putBand(QByteArray& b, int band, float value)
{
    quint32 bits;
    std::memcpy(&bits, &value, 4);
    qToLittleEndian<quint32>(bits, b.data() + 3 + 4 * band);
}

}

TEST(SaveGetCurPathTest, WritesLastFolderIntoMissingShortAndLongerFiles)
{
    const QString path = OptionsFilePath();
    const QByteArray folder = "/home/u/Musik/\xc3\xa9t\xc3\xa9/";  // UTF-8
    CurPath = QString::fromUtf8(folder);

    // Missing: a record of zeros with the default columns and the folder.
    ASSERT_TRUE(SaveGetCurPath("SAVE"));
    EXPECT_EQ(ReadWholeFile(path), recordBytes(folder, 0, 0, {-1, -1, -1, -1, -1, 0, 0}));

    // Short (the column flags cut off): zeros for what is missing.
    QByteArray shortFile = recordBytes("", 2, -1, {-1, -1, -1, -1, -1, 0, 0}).left(56);
    ASSERT_TRUE(WriteWholeFile(path, shortFile));
    ASSERT_TRUE(SaveGetCurPath("SAVE"));
    EXPECT_EQ(ReadWholeFile(path), recordBytes(folder, 2, -1, {-1, 0, 0, 0, 0, 0, 0}));

    // Longer: a shorter folder over a longer one keeps the old tail bytes,
    // and the other fields stay as they were.
    const QByteArray longer = recordBytes("/a/much/longer/folder/than/before/", 4, -1,
                                          {-1, 0, -1, 0, -1, 0, -1});
    ASSERT_TRUE(WriteWholeFile(path, longer));
    CurPath = "/x/";
    ASSERT_TRUE(SaveGetCurPath("SAVE"));
    const QByteArray expected =
        recordBytes("/x/", 4, -1, {-1, 0, -1, 0, -1, 0, -1}) + longer.mid(69 + 3);
    EXPECT_EQ(ReadWholeFile(path), expected);

    CurPath.clear();
    ASSERT_TRUE(SaveGetCurPath("GET"));
    EXPECT_EQ(CurPath, "/x/");
    // Only "GET" exactly reads; "get" stores.
    CurPath = "/y/";
    ASSERT_TRUE(SaveGetCurPath("get"));
    EXPECT_EQ(ReadOptionsFile().record.LastFolder, "/y/");
}

TEST(SaveGetCurPathTest, GetOfAMissingFileGivesNothingAndCreatesNothing)
{
    CurPath = "/old/";
    EXPECT_TRUE(SaveGetCurPath("GET"));
    EXPECT_EQ(CurPath, "");
    EXPECT_FALSE(QFile::exists(OptionsFilePath()));
}

TEST(OptionsRecordTest, ReadsDamagedFilesBounded)
{
    // A declared length beyond the end reads what is there; a character cut
    // off at the end is dropped.
    QByteArray bytes = recordBytes("/music/\xc3\xa9");
    qToLittleEndian<quint16>(60000, bytes.data() + 67);
    EXPECT_EQ(ParseOptionsRecord(bytes).LastFolder, QString::fromUtf8("/music/\xc3\xa9"));
    EXPECT_EQ(ParseOptionsRecord(bytes.left(bytes.size() - 1)).LastFolder, "/music/");

    // Bands that are not numbers, infinite or huge read as 0.
    QByteArray bands = recordBytes("");
    putBand(bands, 0, 12.5f);
    putBand(bands, 1, std::numeric_limits<float>::quiet_NaN());
    putBand(bands, 2, std::numeric_limits<float>::infinity());
    putBand(bands, 3, -3.0e38f);
    putBand(bands, 4, -7.25f);
    const OptionsRecord r = ParseOptionsRecord(bands);
    EXPECT_EQ(r.Options.EqualizerBands[0], 12.5f);
    EXPECT_EQ(r.Options.EqualizerBands[1], 0.0f);
    EXPECT_EQ(r.Options.EqualizerBands[2], 0.0f);
    EXPECT_EQ(r.Options.EqualizerBands[3], 0.0f);
    EXPECT_EQ(r.Options.EqualizerBands[4], -7.25f);

    // A field not wholly in the file reads as 0; the file of 54 bytes holds no column flag.
    const QByteArray full = recordBytes("", 1, -1, {-1, -1, -1, -1, -1, -1, -1});
    EXPECT_EQ(ParseOptionsRecord(full.left(54)).PlaylistItems[0], 0);
    EXPECT_EQ(ParseOptionsRecord(full.left(55)).PlaylistItems[0], -1);
    EXPECT_EQ(ParseOptionsRecord(full.left(55)).PlaylistItems[1], 0);
    EXPECT_EQ(ParseOptionsRecord(full.left(52)).Options.StartupDefault, 0);
    EXPECT_EQ(ParseOptionsRecord(QByteArray()).Options.DisplayType, 0);

    ASSERT_TRUE(WriteWholeFile(OptionsFilePath(), full.left(54)));
    EXPECT_FALSE(ReadOptionsFile().holdsPlaylistItems());
    ASSERT_TRUE(WriteWholeFile(OptionsFilePath(), full.left(55)));
    EXPECT_TRUE(ReadOptionsFile().holdsPlaylistItems());
}

TEST(OptionsRecordTest, EveryFieldSurvivesAWriteOfAnother)
{
    ASSERT_TRUE(UpdateOptionsFile([](OptionsRecord& r) {
        r.Options.DisplayType = 3;
        r.Options.FFTResolution = 4;
        r.Options.PlayMode = 5;
        for (int i = 0; i < 12; ++i)
            r.Options.EqualizerBands[i] = float(i) - 5.5f;
        r.Options.StartupDefault = -1;
    }));
    ASSERT_TRUE(UpdateOptionsFile([](OptionsRecord& r) { r.PlaylistItems = {-1, 0, -1, 0, -1, 0, -1}; }));
    CurPath = "/last/";
    ASSERT_TRUE(SaveGetCurPath("SAVE"));

    const OptionsFile file = ReadOptionsFile();
    EXPECT_TRUE(file.exists);
    EXPECT_EQ(file.size, 69 + 6);
    EXPECT_EQ(file.record.Options.DisplayType, 3);
    EXPECT_EQ(file.record.Options.FFTResolution, 4);
    EXPECT_EQ(file.record.Options.PlayMode, 5);
    EXPECT_EQ(file.record.Options.EqualizerBands[11], 5.5f);
    EXPECT_EQ(file.record.Options.StartupDefault, -1);
    EXPECT_EQ(file.record.PlaylistItems[6], -1);
    EXPECT_EQ(file.record.LastFolder, "/last/");
}

TEST(OptionsRecordTest, LastFolderIsCutToItsWidthOnACharacterBoundary)
{
    OptionsRecord r;
    r.LastFolder = QString(40000, QChar(0xE9));  // 80,000 bytes of UTF-8
    const QByteArray bytes = SerializeOptionsRecord(r);
    EXPECT_EQ(bytes.size(), 69 + 65535 - 1);  // 65,535 would split a character
    EXPECT_EQ(ParseOptionsRecord(bytes).LastFolder, QString(32767, QChar(0xE9)));
}
