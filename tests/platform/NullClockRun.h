#pragma once
// Drives the null devices' virtual clock in small steps, delivering the
// devices' events between the steps as the event loop would.

#include "platform/devices/NullAudioClock.h"

#include <QCoreApplication>

inline void RunVirtualTime(int milliseconds, int stepMs = 5)
{
    for (int t = 0; t < milliseconds; t += stepMs) {
        NullAudioClock::Advance(stepMs);
        QCoreApplication::processEvents();
    }
}

inline void DeliverEvents()
{
    for (int i = 0; i < 4; ++i)
        QCoreApplication::processEvents();
}
