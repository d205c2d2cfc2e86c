#pragma once
// What each display type asks of the window: the player's timer period that
// feeds the display, and the frame around it. Types: 0 Level Bars, 1 Analog,
// 2 FFT Fire, 3 FFT Glass, 4 FFT Kryptonite.

#include "common/skin/MainSheet.h"

constexpr int DisplayTypeCount = 5;
constexpr int FftResolutionCount = 5;

// The meters follow the sound closely; the spectra are slower to compute.
constexpr int DisplayTimerInterval(int displayType)
{
    return displayType <= 1 ? 30 : 80;
}

constexpr MainSheet::FrameLayout DisplayFrameLayout(int displayType)
{
    return displayType == 0 ? MainSheet::LevelBarsFrame
         : displayType == 1 ? MainSheet::AnalogFrame
                            : MainSheet::FftFrame;
}
