/*
 * Checks the cell texts of playlist rows: duration texts read as seconds, seconds and kilobytes
 * written back as cell texts, and the type cell taken from a file name.
 */
#include "playlist/formats/RowCells.h"

#include <gtest/gtest.h>

TEST(RowCellsTest, GetMusicSec)
{
    struct Case { const char* text; qint32 seconds; };
    // Only the first two colon fields count, so "1:02:03" gives 1·60+2 = 62. A sign applies to the
    // minutes alone: "-1:30" is −60+30 = −30. Fractional seconds round half to even, and too large
    // a value stops at the int32 maximum.
    const Case cases[] = {
        {"3:25", 205}, {"245", 245}, {"75:02", 4502}, {"1:02:03", 62}, {"0:07", 7},
        {"", 0}, {"abc", 0}, {"600:00", 36000},   // beyond 16 bits
        {"0:2.5", 2}, {"0:3.5", 4},              // halves to even
        {"-1:30", -30}, {" 2:05", 125}, {"99999999999:00", 2147483647},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetMusicSec(QString(c.text)), c.seconds) << c.text;
}

TEST(RowCellsTest, DurationAndSizeTexts)
{
    EXPECT_EQ(DurationText(187), "3:07");
    EXPECT_EQ(DurationText(45), "0:45");
    EXPECT_EQ(DurationText(4502), "75:02");
    EXPECT_EQ(DurationText(-1), "-1:-01");
    EXPECT_EQ(DurationText(0), "0:00");

    struct Case { qint64 kilobytes; const char* text; };
    const Case sizes[] = {{0, "0.0m"}, {410, "0.4m"}, {3750, "3.7m"}, {12288, "12.0m"}, {256, "0.3m"}};
    for (const Case& c : sizes)
        EXPECT_EQ(SizeText(c.kilobytes), c.text) << c.kilobytes;

    EXPECT_EQ(TypeCell("a.MP3"), "mp3");
    EXPECT_EQ(TypeCell("song.flac"), "lac");
}
