/*
 * Checks the update-check settings kept in associateupdate.src in the program folder. The record
 * is two little-endian 16-bit values, AutoCheck then Shown, starting at byte offset 29999. Reading
 * returns zeros when the path is missing, too short or not a file. Writing pads a short file with
 * zeros up to the record, changes only the four record bytes of a longer file, and reports failure
 * when the folder is missing.
 */
#include "common/records/UpdateSettings.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace {
// Writes the low byte first; for example -1 becomes ff ff and 1 becomes 01 00.
QByteArray recordBytes(int16_t autoCheck, int16_t shown)
{
    QByteArray bytes(4, '\0');
    bytes[0] = char(autoCheck & 0xff);
    bytes[1] = char((autoCheck >> 8) & 0xff);
    bytes[2] = char(shown & 0xff);
    bytes[3] = char((shown >> 8) & 0xff);
    return bytes;
}
}

TEST(UpdateSettingsTest, LivesInTheProgramFolder)
{
    EXPECT_EQ(UpdateSettingsPath(), HomeFile("associateupdate.src"));
}

TEST(UpdateSettingsTest, MissingShortOrUnreadableFileReadsAsZero)
{
    const QString path = UpdateSettingsPath();
    // The record needs 29999 + 4 = 30003 bytes, so a file of 30002 bytes of 0xff still reads as
    // zeros, just like an empty one.
    for (const QByteArray& contents : {QByteArray(), QByteArray(30002, '\xff')}) {
        ASSERT_TRUE(WriteWholeFile(path, contents));
        const UpdateSettings s = ReadUpdateSettings();
        EXPECT_EQ(s.AutoCheck, 0);
        EXPECT_EQ(s.Shown, 0);
    }
    QFile::remove(path);
    EXPECT_EQ(ReadUpdateSettings().Shown, 0);
    // A folder at the file's path also reads as zero.
    QDir().mkpath(path);  // a folder in place of the file
    EXPECT_EQ(ReadUpdateSettings().AutoCheck, 0);
}

TEST(UpdateSettingsTest, ReadsTheRecordAtPosition30000)
{
    // 29999 filler bytes put the record at its offset; the "tail" after it is ignored.
    QByteArray contents(29999, 'a');
    contents += recordBytes(-1, 1) + "tail";
    ASSERT_TRUE(WriteWholeFile(UpdateSettingsPath(), contents));
    const UpdateSettings s = ReadUpdateSettings();
    EXPECT_EQ(s.AutoCheck, -1);
    EXPECT_EQ(s.Shown, 1);
}

TEST(UpdateSettingsTest, WriteExtendsAShortFileAndTouchesNoOtherByte)
{
    const QString path = UpdateSettingsPath();
    const QByteArray head = "prefix";
    QByteArray longer(40000, 'z');

    // Missing file: zeros up to the record, 30003 bytes in all.
    ASSERT_TRUE(WriteUpdateSettings({0, 1}));
    EXPECT_EQ(ReadWholeFile(path), QByteArray(29999, '\0') + recordBytes(0, 1));

    // Short file: its bytes stay, zeros fill the gap.
    ASSERT_TRUE(WriteWholeFile(path, head));
    ASSERT_TRUE(WriteUpdateSettings({-1, 1}));
    // The 6 bytes of "prefix" stay, and zeros fill offsets 6 to 29998.
    EXPECT_EQ(ReadWholeFile(path), head + QByteArray(29999 - head.size(), '\0') + recordBytes(-1, 1));

    // Longer file: only the four record bytes change.
    ASSERT_TRUE(WriteWholeFile(path, longer));
    ASSERT_TRUE(WriteUpdateSettings({-1, 0}));
    // The expected file keeps its length of 40000; only offsets 29999 to 30002 change.
    longer.replace(29999, 4, recordBytes(-1, 0));
    EXPECT_EQ(ReadWholeFile(path), longer);
}

TEST(UpdateSettingsTest, FailedWriteReportsFailure)
{
    const QString path = HomeFile("no/such/folder/associateupdate.src");
    // The optional path argument points at a missing folder, so the write must fail without
    // creating the file.
    EXPECT_FALSE(WriteUpdateSettings({-1, 1}, path));
    EXPECT_FALSE(QFile::exists(path));
}
