#include "player/SeekBar.h"

#include <algorithm>
#include <cmath>

void SeekBar::Drag(double x)
{
    // Compared in single precision, as the drag has always been.
    const float dx = static_cast<float>(x - knobWidth / 2);
    const float left = static_cast<float>(knobLeft);
    if ((dx < 0 && left < static_cast<float>(LeftLimit())) || (dx > 0 && left > static_cast<float>(RightLimit())))
        return;
    knobLeft = std::clamp(knobLeft + dx, LeftLimit(), RightLimit());
    playedWidth = std::max(0.0, knobLeft - lineLeft);
}

double SeekBar::DropMilliseconds(double durationMs) const
{
    return std::nearbyint(playedWidth * durationMs / Scale());
}

void SeekBar::ShowPosition(double positionMs, double durationMs)
{
    if (durationMs == 0)
        return;
    knobLeft = lineLeft + playedWidth;
    // A position past the duration (a file that reports too short a length)
    // keeps the knob on its bar.
    playedWidth = std::clamp(positionMs / durationMs * Scale(), 0.0, Scale());
}

bool SeekBar::StepHome()
{
    if (knobLeft <= lineLeft)
        return false;
    knobLeft -= 0.5;
    if (knobLeft > lineLeft)
        playedWidth = knobLeft - lineLeft;
    return true;
}
