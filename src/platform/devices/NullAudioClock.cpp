/*
 * Keeps one process-wide clock whose ticked signal drives the null devices: while it has users and
 * is not manual, a 10 ms timer emits the wall time passed since the last tick; Advance emits time
 * directly.
 */
#include "platform/devices/NullAudioClock.h"

#include <algorithm>

namespace {
constexpr int RealTimeTickMs = 10;
constexpr qint64 AdvanceStepUs = 5000;
}

NullAudioClock& NullAudioClock::Instance()
{
    static NullAudioClock clock;
    return clock;
}

NullAudioClock::NullAudioClock()
{
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(RealTimeTickMs);
    connect(&timer_, &QTimer::timeout, this, &NullAudioClock::followRealTime);
}

void NullAudioClock::SetManual(bool manual)
{
    Instance().manual_ = manual;
    Instance().updateTimer();
}

bool NullAudioClock::IsManual()
{
    return Instance().manual_;
}

void NullAudioClock::Advance(int milliseconds)
{
    NullAudioClock& clock = Instance();
    // Negative input counts as zero; Advance(12) emits 5000, 5000 and 2000 µs at once, in manual
    // mode or not.
    qint64 remaining = static_cast<qint64>(std::max(0, milliseconds)) * 1000;
    while (remaining > 0) {
        const qint64 step = std::min(remaining, AdvanceStepUs);
        emit clock.ticked(step);
        remaining -= step;
    }
}

void NullAudioClock::addUser()
{
    ++users_;
    updateTimer();
}

void NullAudioClock::removeUser()
{
    users_ = std::max(0, users_ - 1);
    updateTimer();
}

void NullAudioClock::updateTimer()
{
    const bool run = !manual_ && users_ > 0;
    if (run && !timer_.isActive()) {
        // Restarting the wall clock keeps an idle span from arriving as one large tick.
        wall_.start();
        wallDelivered_ = 0;
        timer_.start();
    } else if (!run && timer_.isActive()) {
        timer_.stop();
    }
}

void NullAudioClock::followRealTime()
{
    // Measured against the wall clock, so a late timeout still delivers the exact time passed.
    const qint64 now = wall_.nsecsElapsed() / 1000;
    const qint64 elapsed = now - wallDelivered_;
    wallDelivered_ = now;
    if (elapsed > 0)
        emit ticked(elapsed);
}
