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

int ToolBarAnimation::idleTicksToNextFrame() const
{
    int ticks = 1;
    for (int16_t click = nextTimerClick(timerClick_); click % 6 != 0; click = nextTimerClick(click))
        ++ticks;
    return ticks;
}
