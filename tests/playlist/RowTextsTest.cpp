/*
 * Checks the texts of playlist rows and their totals. This covers millisecond durations as m:ss,
 * megabytes with no leading zero, the numbered title cell and stripping its number, the number at
 * the head of a size cell, and the sums of time and size over rows.
 */
#include "playlist/RowTexts.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

TEST(RowTextsTest, ProbeDurationTexts)
{
    // Milliseconds are cut to whole seconds, not rounded, so 59999 gives 0:59. Minutes run past 59
    // rather than turning into hours.
    EXPECT_EQ(ProbeDurationText(187500), "3:07");
    EXPECT_EQ(ProbeDurationText(59999), "0:59");
    EXPECT_EQ(ProbeDurationText(36000000), "600:00");
}

TEST(RowTextsTest, MegabyteTexts)
{
    EXPECT_EQ(MegabyteText(0.5), ".5");
    EXPECT_EQ(MegabyteText(12.3), "12.3");
    EXPECT_EQ(MegabyteText(0), ".0");
    EXPECT_EQ(MegabyteText(12), "12.0");
}

TEST(RowTextsTest, CellsAndTitles)
{
    EXPECT_EQ(RowText(12, "Artist - Song"), "12.Artist - Song");
    EXPECT_EQ(KillTitleHead("3.Mr. X"), "Mr. X");
    EXPECT_EQ(KillTitleHead("no stop"), "no stop");
    EXPECT_EQ(KillTitleHead("7."), "");
    EXPECT_DOUBLE_EQ(LeadingDecimal("3.7m"), 3.7);
    EXPECT_DOUBLE_EQ(LeadingDecimal("m3"), 0);
    EXPECT_EQ(EstimatedKilobytes(128000, 240000), 3750);
    EXPECT_EQ(EstimatedKilobytes(0, 240000), 0);
}

// A size cell's number: a sign, digits and one point, as far as they go,
// rounded to the nearest double however long.
TEST(RowTextsTest, LeadingDecimalReadsAsFarAsTheNumberGoes)
{
    // Reading stops at the first character that is not a sign, digit or the first point. So
    // "1.2.3" gives 1.2, "1e5" gives 1, and a non-ASCII digit ends the number. A lone sign or
    // point gives 0.
    const std::vector<std::pair<QString, double>> cases = {
        {"0.1m", 0.1}, {"+3.25m", 3.25}, {"-.5", -0.5}, {"12.", 12}, {".5m", 0.5}, {"1.2.3", 1.2},
        {"+", 0}, {"-.", 0}, {"", 0}, {"1e5", 1}, {QString::fromUtf8("3\u0663"), 3},
        {"0000000000000000000000000000000000012.5", 12.5},
        {"123456789012345678901234567890123456789.5", 123456789012345678901234567890123456789.5},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(LeadingDecimal(text), value) << text.toStdString();
}

TEST(RowTextsTest, SumsOverRows)
{
    PlaylistSums sums;
    sums.Add("3:07", "0.5m", true);
    sums.Add("44:48", "11.8m", false);
    // The left part sums only rows added with true: 3:07. The right part sums all rows: 3:07 +
    // 44:48 = 47:55. Sizes work the same way: 0.5 and 0.5 + 11.8 = 12.3.
    EXPECT_EQ(sums.TimeText(), "3:07/47:55");
    EXPECT_EQ(sums.SizeToolTip(), ".5 MB/12.3 MB");
    PlaylistSums empty;
    EXPECT_EQ(empty.TimeText(), "0:00/0:00");
    EXPECT_EQ(empty.SizeToolTip(), ".0 MB/.0 MB");
    // Ten rows of ten hours: no 16-bit overflow.
    PlaylistSums long_;
    for (int i = 0; i < 10; ++i)
        long_.Add("600:00", "1.0m", true);
    EXPECT_EQ(long_.totalSeconds, 360000);
}
