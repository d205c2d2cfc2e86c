/*
 * Offers a single mixer line, "Capture", whose volume 0..65535 reaches a callback as a gain of
 * 0..1; calls for other lines are ignored.
 */
#include "platform/devices/SourceVolumeMixer.h"

#include <algorithm>

SourceVolumeMixer::SourceVolumeMixer(std::function<void(double)> applyGain)
    : applyGain_(std::move(applyGain))
{
}

QString SourceVolumeMixer::name(int line) const
{
    return line == 0 ? QStringLiteral("Capture") : QString();
}

void SourceVolumeMixer::setVolume(int line, int volume)
{
    if (line != 0)
        return;
    volume_ = std::clamp(volume, 0, 65535);
    if (applyGain_)
        applyGain_(volume_ / 65535.0);
}
