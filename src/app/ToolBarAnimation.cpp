#include "app/ToolBarAnimation.h"

#include "common/skin/MainSheet.h"

int ToolBarAnimation::hoverTick()
{
    hoverFrame_ = (hoverFrame_ + 1) % MainSheet::ToolBarFrameCount;
    return hoverFrame_;
}

int ToolBarAnimation::idleTick()
{
    ++timerClick_;
    if (timerClick_ > TimerClickLimit)
        timerClick_ = 0;
    if (timerClick_ % 6 == 0)
        idleFrame_ = (idleFrame_ + 1) % MainSheet::ToolBarFrameCount;
    return idleFrame_;
}
