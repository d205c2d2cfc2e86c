/*
 * Tests the write dialog's helpers: its caption and stage texts, the lists of speeds it offers,
 * and the values of its progress bars. Each test runs through a table of inputs and expected
 * results.
 */
#include "burner/WriteDialogTexts.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

// A non-zero burning method names itself whatever the mode. Method 0 names the mode instead, and
// mode 3 gives no caption.
TEST(WriteDialogTexts, CaptionByMethodThenMode)
{
    struct Case {
        int method, mode;
        const char* caption;
    };
    const Case cases[] = {
        {0, 0, "Burning... (Current drive burning method set to AUTO)"},
        {0, 1, "Burning... (Session at Once)"},
        {0, 2, "Burning... (Disc at Once)"},
        {0, 3, ""},  // leaves the line as it is
        {1, 0, "Burning... (Current drive burning method set to METHOD 1)"},
        {4, 1, "Burning... (Current drive burning method set to METHOD 4)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BurningCaption(c.method, c.mode), c.caption) << c.method << " " << c.mode;
}

TEST(WriteDialogTexts, StageTextOfEachWritingStage)
{
    const std::pair<CdWriteStage, const char*> cases[] = {
        {CdWriteStage::Analyzing, "Analyzing Audio Files..."},
        {CdWriteStage::FillingBuffer, "Filling Buffer..."},
        {CdWriteStage::WritingTrack, "Writing Track..."},
        {CdWriteStage::ClosingTrack, "Closing track..."},
        {CdWriteStage::Erasing, ""},  // leaves the text as it is
    };
    for (const auto& [stage, text] : cases)
        EXPECT_EQ(WritingStageText(stage), text) << int(stage);
}

// The list counts down by 2 from the maximum, or from 64 when the recorder gives 0. So 48 gives 24
// speeds from 48 down to 2, and 7 gives 7, 5, 3, 1.
TEST(WriteDialogTexts, StepSpeedListStartsAtTheMaximumOr64)
{
    struct Case {
        int max;
        std::vector<int> first;
        size_t size;
        int last;
    };
    const Case cases[] = {
        {48, {48, 46, 44}, 24, 2},
        {7, {7, 5, 3}, 4, 1},
        {0, {64, 62, 60}, 32, 2},
        {1, {1}, 1, 1},
    };
    for (const Case& c : cases) {
        const std::vector<int> list = StepSpeedList(c.max);
        ASSERT_EQ(list.size(), c.size) << c.max;
        EXPECT_TRUE(std::equal(c.first.begin(), c.first.end(), list.begin())) << c.max;
        EXPECT_EQ(list.back(), c.last);
    }
}

TEST(WriteDialogTexts, OptimalListHoldsTheSpeedsTheRecorderTakesAsAsked)
{
    // A recorder of 4x, 16x and 24x: the fastest not above the one asked, else the slowest.
    const std::vector<int> supported{24, 16, 4};
    // Answers as such a recorder would, for any speed asked.
    auto accepts = [&](int asked) {
        for (int s : supported)
            if (s <= asked)
                return s;
        return supported.back();
    };
    std::vector<int> probed;
    // Asking every speed from 1 to 64 collects each distinct answer once, fastest first. Each
    // probe is reported with its bar value, 64 in all.
    EXPECT_EQ(OptimalSpeedList(accepts, [&](int s) { probed.push_back(ProbeBarValue(s)); }), supported);
    ASSERT_EQ(probed.size(), 64u);
    EXPECT_EQ(probed.front(), 1);
    EXPECT_EQ(probed.back(), 64);
    // Without a speed list the recorder answers 0: nothing is listed.
    EXPECT_TRUE(OptimalSpeedList([](int) { return 0; }).empty());
}

// While writing, the overall bar reaches two thirds of the percent. While finalizing, it goes on
// from 61.67 by a third of the percent. Exact halves round to the even neighbour.
TEST(WriteDialogTexts, BarsRoundHalfToEven)
{
    struct Case {
        int percent;
        int writing, finalizing;
    };
    const Case cases[] = {
        {0, 0, 62},     // 61.67
        {1, 1, 62},     // 0.67, 62.00
        {3, 2, 63},     // 2.00, 62.67
        {50, 33, 78},   // 33.33, 78.33
        {99, 66, 95},   // 66.00, 94.67
        {100, 67, 95},  // 66.67, 95.00
    };
    for (const Case& c : cases) {
        EXPECT_EQ(OverallBarWhileWriting(c.percent), c.writing) << c.percent;
        EXPECT_EQ(OverallBarWhileFinalizing(c.percent), c.finalizing) << c.percent;
    }
    EXPECT_EQ(BarValue(0.5), 0);
    EXPECT_EQ(BarValue(1.5), 2);
    EXPECT_EQ(BarValue(2.5), 2);
}

}
