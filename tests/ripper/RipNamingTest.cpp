// The ripper's file names, folder probe and number texts.

#include "ripper/RipNaming.h"
#include "ripper/RipTexts.h"
#include "support/ScopedEnvironment.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

TEST(RipNamingTest, TrackNamesBecomeSafeFileNames)
{
    struct Case { QString name; QString suffix; QString ext; QString file; };
    const Case cases[] = {
        {"AC/DC *Best*?", "", ".mp3", "AC-DC -Best--.mp3"},
        {"a\"b<c>d|e\\f", "", ".wav", "a-b-c-d-e-f.wav"},
        {"Tab\there\x01" "bell", "-new", ".ogg", "Tab-here-bell-new.ogg"},
        {"Track 1", "-new2", ".wma", "Track 1-new2.wma"},
        {"Café: 1999", "", ".mp3", "Café: 1999.mp3"},       // others stay as they are
        {"   ", "", ".mp3", "Session2_Track4.mp3"},        // blanks take the row's generic name
        {"", "-new", ".wav", "Session2_Track4-new.wav"},
        // Never a hidden file, never a way out of the folder.
        {"..", "", ".wav", "--.wav"},
        {".", "-new", ".wav", "--new.wav"},
        {"../../escape", "", ".wav", "---..-escape.wav"},
        {".hidden", "", ".ogg", "-hidden.ogg"},
        {"...And Justice", "", ".mp3", "---And Justice.mp3"},
        {"\x01.x", "", ".mp3", "-.x.mp3"},
        {" .x", "", ".mp3", " .x.mp3"},                     // begins with a blank: not hidden
        {"Vol. 2...", "", ".mp3", "Vol. 2....mp3"},         // inner dots stay
    };
    for (const Case& c : cases)
        EXPECT_EQ(RipFileName(c.name, TrackRowName(1, 3, false, QString()), c.suffix, c.ext), c.file) << c.name.toStdString();
    const QString longDotted = RipFileName("." + QString(300, QChar(0xE9)), "x", "", ".wav");
    EXPECT_TRUE(longDotted.startsWith(QStringLiteral("-\u00e9"))) << longDotted.toStdString();
    EXPECT_LE(longDotted.toUtf8().size(), 247);
}

TEST(RipNamingTest, LongNamesAreCutOnACharacterBoundarySoThatTheirTemporaryCopyFits)
{
    const QString titles[] = {QString(300, QChar('x')), QString(300, QChar(0xE9)),
                              QString::fromUtf8("\xF0\x9F\x8E\xB5").repeated(100)};
    for (const QString& title : titles) {
        for (const QString& suffix : {QString(), QStringLiteral("-new"), QStringLiteral("-new12")}) {
            const QString file = RipFileName(title, "x", suffix, ".mp3");
            EXPECT_LE(file.toUtf8().size(), 247);
            EXPECT_GE(file.toUtf8().size(), 243);
            EXPECT_TRUE(file.endsWith(suffix + ".mp3"));
            EXPECT_TRUE(title.startsWith(file.left(file.size() - int(suffix.size()) - 4))) << "cut inside a character";
            EXPECT_EQ(QString::fromUtf8(file.toUtf8()), file);
        }
    }
    EXPECT_EQ(RefusedOverwriteSuffix(1), "-new");
    EXPECT_EQ(RefusedOverwriteSuffix(2), "-new2");
    EXPECT_EQ(RefusedOverwriteSuffix(3), "-new3");
}

TEST(RipNamingTest, NumberTextsUseAPointAndTheirOwnDigits)
{
    EXPECT_EQ(RowPercentText(0), ".00%");
    EXPECT_EQ(RowPercentText(0.5), ".50%");
    EXPECT_EQ(RowPercentText(12.254), "12.25%");
    EXPECT_EQ(RowPercentText(100), "100.00%");
    // The second of four at 50 %; three of ten checked at the end of each.
    EXPECT_EQ(CompleteText(OverallPercent(50, 2, 4)), "Complete: 37.50%");
    EXPECT_EQ(CompleteText(OverallPercent(100, 1, 3)), "Complete: 33.33%");
    EXPECT_EQ(CompleteText(OverallPercent(100, 2, 3)), "Complete: 66.67%");
    EXPECT_EQ(CompleteText(OverallPercent(100, 3, 3)), "Complete: 100.00%");
    // A 4:05 track (18,375 sectors) in 19 s; in 3 s; a 10:00 track in over
    // an hour; a 40-sector track (0.53 s) in 40 ms and in under 1 ms.
    EXPECT_EQ(GrabSpeedRow(GrabSpeed(245 * 75, 19000), 19), "Grab speed 12.9x, time elapsed (hh:mm:ss): 00:00:19");
    EXPECT_EQ(GrabSpeedRow(GrabSpeed(245 * 75, 3000), 3), "Grab speed 81.7x, time elapsed (hh:mm:ss): 00:00:03");
    EXPECT_EQ(GrabSpeedRow(GrabSpeed(600 * 75, 3725000), 3725), "Grab speed 0.2x, time elapsed (hh:mm:ss): 01:02:05");
    EXPECT_EQ(GrabSpeedRow(GrabSpeed(40, 40), 0), "Grab speed 13.3x, time elapsed (hh:mm:ss): 00:00:00");
    EXPECT_EQ(GrabSpeedRow(GrabSpeed(40, 0), 0), "Grab speed 533.3x, time elapsed (hh:mm:ss): 00:00:00");
    EXPECT_EQ(TracksNotRippedText({"Two", "Session1_Track4"}, 5), "2 of 5 tracks were not ripped: 'Two', 'Session1_Track4'");
}

TEST(RipNamingTest, TheProbeDecidesWhetherAFolderIsUsable)
{
    const QString home = qEnvironmentVariable("TUNEMILL_HOME");
    ASSERT_TRUE(WriteWholeFile(home + "/afile", "x"));
    ASSERT_TRUE(WriteWholeFile(home + "/full/temptemp.ddd", "the user's"));
    ScopedEnvironment environment;
    const QString music = UseTestMusicFolder(environment, home, "Media/Music");
    struct Case { QString box; QString folder; };
    const Case cases[] = {
        {home + "/new", home + "/new/"},               // created, one level
        {home + "/full/", home + "/full/"},           // a file of the probe's name stays
        {home + "/no/parent", ""},
        {home + "/afile", ""},                        // a file is no folder
        {"", music + "/"},                            // the music folder, made with its parents
        {"/proc/self", ""},                           // holds files, takes none
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProbeOutputFolder(c.box), c.folder) << c.box.toStdString();
    EXPECT_EQ(ReadWholeFile(home + "/full/temptemp.ddd"), "the user's");
    EXPECT_EQ(QDir(home + "/new").entryList(QDir::Files).size(), 0);
    EXPECT_EQ(QDir(music).entryList(QDir::Files).size(), 0);
    EXPECT_EQ(QDir(home + "/full").entryList(QDir::Files), QStringList{"temptemp.ddd"});
}
