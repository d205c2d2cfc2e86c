/*
 * Converts between milliseconds and frames by rounding the exact quotient with std::nearbyint,
 * checks the PCM formats the player and recorder take, and maps a peak sample magnitude to a meter
 * level.
 */
#include "platform/devices/SampleMath.h"

#include "platform/CallStatus.h"

#include <algorithm>
#include <cmath>

int32_t MillisecondsToFrames(int64_t milliseconds, int sampleRate)
{
    return static_cast<int32_t>(std::nearbyint(static_cast<double>(milliseconds) * sampleRate / 1000.0));
}

int32_t FramesToMilliseconds(int64_t frames, int sampleRate)
{
    // A rate of zero or below gives 0 instead of a division by it.
    if (sampleRate <= 0)
        return 0;
    return static_cast<int32_t>(std::nearbyint(static_cast<double>(frames) * 1000.0 / sampleRate));
}

bool IsSupportedPcmFormat(int sampleRate, int channels)
{
    return sampleRate >= 8000 && sampleRate <= 384000 && channels >= 1 && channels <= 2;
}

bool TakePcmFormat(int sampleRate, int channels, CallStatus& status)
{
    if (!IsSupportedPcmFormat(sampleRate, channels)) {
        status.set(-2, QStringLiteral("Unsupported format: %1 Hz, %2 channels").arg(sampleRate).arg(channels));
        return false;
    }
    status.clear();
    return true;
}

int32_t PeakToLevel(int peakMagnitude)
{
    if (peakMagnitude <= 0)
        return 0;
    // Magnitudes above 32768 count as full scale; for example, 328 is about -40 dBFS, which
    // becomes level 60.
    const double dbfs = 20.0 * std::log10(std::min(peakMagnitude, 32768) / 32768.0);
    return static_cast<int32_t>(std::clamp(std::nearbyint(dbfs + 100.0), 0.0, 100.0));
}
