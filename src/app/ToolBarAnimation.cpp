/*
 * Advances the tool bar's hover and idle frame counters; the idle catch-up relies on the click
 * counter's period being a whole number of frame rounds.
 */
#include "app/ToolBarAnimation.h"

#include "common/skin/MainSheet.h"

int ToolBarAnimation::hoverTick()
{
    hoverFrame_ = (hoverFrame_ + 1) % MainSheet::ToolBarFrameCount;
    return hoverFrame_;
}

namespace {
int16_t nextTimerClick(int16_t click)
{
    // Past TimerClickLimit the counter wraps to 0, giving it a period of 32701 ticks.
    return click >= ToolBarAnimation::TimerClickLimit ? int16_t(0) : int16_t(click + 1);
}
}

int ToolBarAnimation::idleTick()
{
    timerClick_ = nextTimerClick(timerClick_);
    if (timerClick_ % 6 == 0)
        idleFrame_ = (idleFrame_ + 1) % MainSheet::ToolBarFrameCount;
    return idleFrame_;
}

int ToolBarAnimation::idleTicks(int64_t ticks)
{
    // The counter comes back to where it was every TimerClickLimit + 1
    // ticks, having moved the frame a whole number of rounds.
    constexpr int64_t CounterRound = TimerClickLimit + 1;
    static_assert((TimerClickLimit / 6 + 1) % MainSheet::ToolBarFrameCount == 0);
    // Only the remainder ticks are replayed, since each whole period leaves both the counter and
    // the frame where they were.
    for (int64_t tick = 0; tick < ticks % CounterRound; ++tick)
        idleTick();
    return idleFrame_;
}

int ToolBarAnimation::idleTicksToNextFrame() const
{
    int ticks = 1;
    // Counts forward from the next click until one divisible by 6, the click that advances the
    // frame.
    for (int16_t click = nextTimerClick(timerClick_); click % 6 != 0; click = nextTimerClick(click))
        ++ticks;
    return ticks;
}
