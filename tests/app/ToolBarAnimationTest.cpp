/*
 * Checks ToolBarAnimation's two frame counters by stepping one instance and comparing it with
 * expected sequences or with a second instance. Hover and idle frames both cycle through 0, 1 and
 * 2. The idle frame moves when the click counter, which wraps from 32700 to 0, lands on a multiple
 * of six.
 */
#include "app/ToolBarAnimation.h"

#include <gtest/gtest.h>

TEST(ToolBarAnimation, HoverAdvancesBeforeUseAndKeepsCountingBetweenHovers)
{
    ToolBarAnimation a;
    std::vector<int> frames;
    for (int i = 0; i < 5; ++i)
        frames.push_back(a.hoverTick());
    // The first tick already returns 1, so the frame moves before it is read, and it wraps from 2
    // back to 0.
    EXPECT_EQ(frames, (std::vector<int>{1, 2, 0, 1, 2}));
}

TEST(ToolBarAnimation, IdleFrameAdvancesEverySixthTickAndTwiceWhereTheCounterWraps)
{
    ToolBarAnimation a;
    std::vector<int> frames;
    for (int i = 0; i < 13; ++i)
        frames.push_back(a.idleTick());
    EXPECT_EQ(frames, (std::vector<int>{0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 2, 2}));

    // The frame is 2 after the loop above, and setting the counter leaves it there, so the advance
    // at 32700 wraps it to 0.
    a.setTimerClick(32699);
    const int before = a.idleTick();  // 32700, a multiple of 6: advances
    EXPECT_EQ(a.TimerClick(), 32700);
    EXPECT_EQ(before, 0);
    EXPECT_EQ(a.idleTick(), 1);       // wraps to 0, advances again
    EXPECT_EQ(a.TimerClick(), 0);
    EXPECT_EQ(a.idleTick(), 1);
}

TEST(ToolBarAnimation, TicksToTheNextFrameAgreeWithTheTicksThemselves)
{
    for (int16_t start : {int16_t(0), int16_t(1), int16_t(5), int16_t(32694), int16_t(32699), int16_t(32700)}) {
        ToolBarAnimation a;
        a.setTimerClick(start);
        for (int change = 0; change < 4; ++change) {
            // due counts the ticks up to and including the one that changes the frame: 6 from
            // 32694, and 1 from 32699 or 32700.
            const int due = a.idleTicksToNextFrame();
            const int before = a.idleFrame();
            for (int tick = 1; tick < due; ++tick)
                EXPECT_EQ(a.idleTick(), before) << start << " tick " << tick;
            EXPECT_NE(a.idleTick(), before) << start << " change " << change;
        }
    }
}

TEST(ToolBarAnimation, TicksMadeUpAtOnceLeaveItAsTheTicksThemselvesWould)
{
    // Also across the counter's wrap and past whole rounds of it.
    for (int64_t ticks : {int64_t(0), int64_t(1), int64_t(7), int64_t(32702), int64_t(3 * 32701 + 11)}) {
        SCOPED_TRACE(ticks);
        ToolBarAnimation madeUp;
        ToolBarAnimation ticked;
        // From 32690 the counter wraps on the eleventh tick, and it runs through 32701 values, so
        // 32702 ticks cross the wrap once and 3 * 32701 + 11 ticks cross it four times.
        madeUp.setTimerClick(32690);
        ticked.setTimerClick(32690);
        for (int64_t tick = 0; tick < ticks; ++tick)
            ticked.idleTick();
        EXPECT_EQ(madeUp.idleTicks(ticks), ticked.idleFrame());
        EXPECT_EQ(madeUp.TimerClick(), ticked.TimerClick());
        EXPECT_EQ(madeUp.idleTicksToNextFrame(), ticked.idleTicksToNextFrame());
    }
}
