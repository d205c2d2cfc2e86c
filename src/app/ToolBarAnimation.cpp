#include "app/ToolBarAnimation.h"

#include "app/SkinSheet.h"

int ToolBarAnimation::hoverTick()
{
    hoverFrame_ = (hoverFrame_ + 1) % SkinSheet::ToolBarFrameCount;
    return hoverFrame_;
}

int ToolBarAnimation::idleTick()
{
    ++timerClick_;
    if (timerClick_ > TimerClickLimit)
        timerClick_ = 0;
    if (timerClick_ % 6 == 0)
        idleFrame_ = (idleFrame_ + 1) % SkinSheet::ToolBarFrameCount;
    return idleFrame_;
}
