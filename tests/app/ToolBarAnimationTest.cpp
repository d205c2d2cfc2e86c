#include "app/ToolBarAnimation.h"

#include <gtest/gtest.h>

TEST(ToolBarAnimation, HoverAdvancesBeforeUseAndKeepsCountingBetweenHovers)
{
    ToolBarAnimation a;
    std::vector<int> frames;
    for (int i = 0; i < 5; ++i)
        frames.push_back(a.hoverTick());
    EXPECT_EQ(frames, (std::vector<int>{1, 2, 0, 1, 2}));
}

TEST(ToolBarAnimation, IdleFrameAdvancesEverySixthTickAndTwiceWhereTheCounterWraps)
{
    ToolBarAnimation a;
    std::vector<int> frames;
    for (int i = 0; i < 13; ++i)
        frames.push_back(a.idleTick());
    EXPECT_EQ(frames, (std::vector<int>{0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 2, 2}));

    a.setTimerClick(32699);
    const int before = a.idleTick();  // 32700, a multiple of 6: advances
    EXPECT_EQ(a.TimerClick(), 32700);
    EXPECT_EQ(before, 0);
    EXPECT_EQ(a.idleTick(), 1);       // wraps to 0, advances again
    EXPECT_EQ(a.TimerClick(), 0);
    EXPECT_EQ(a.idleTick(), 1);
}
