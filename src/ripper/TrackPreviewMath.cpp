/*
 * Pure arithmetic for the track preview: each function works only from its arguments and keeps no
 * state. Player levels become meter values, milliseconds become the read-out, frame counts become
 * slider positions and percentages become seek targets. The buffer box text becomes a sector count
 * with its slider position, and the step buttons become a row that may be played.
 */
#include "ripper/TrackPreviewMath.h"

#include <algorithm>
#include <cmath>
#include <limits>

int PreviewMeterValue(int32_t level)
{
    // Level 70 gives 30 / 0.6 = 50; level 100 gives 100; any level at or below 41 gives 1 / 0.6,
    // rounded to 2.
    const double value = std::nearbyint(std::max(level - 40, 1) / 0.6);
    return static_cast<int>(std::clamp(value, 0.0, 100.0));
}

QString PreviewReadoutText(int64_t milliseconds)
{
    // A negative time reads as zero. 65432 gives "65.432"; 125000 gives "125.000", since the width
    // is only a minimum.
    const int64_t ms = std::max<int64_t>(milliseconds, 0);
    return QStringLiteral("Current second: %1.%2")
        .arg(ms / 1000, 2, 10, QLatin1Char('0'))
        .arg(ms % 1000, 3, 10, QLatin1Char('0'));
}

int64_t PreviewTrackFrames(int32_t sectors, int32_t bytesPerSector)
{
    // Worked in double, so sectors x bytesPerSector cannot overflow 32 bits; 2352-byte sectors
    // give 588 frames each.
    return static_cast<int64_t>(std::nearbyint(static_cast<double>(sectors) * bytesPerSector / 4.0));
}

int PreviewSliderPosition(int64_t frames, int64_t trackFrames)
{
    if (trackFrames < 1)
        return 0;
    // 294 frames of a 588-frame track give 50.
    const double position = std::nearbyint(static_cast<double>(frames) * 100.0 / static_cast<double>(trackFrames));
    return static_cast<int>(std::clamp(position, 0.0, 100.0));
}

PreviewSeekTarget PreviewSeekTo(int32_t sectors, int32_t bytesPerSector, int percent)
{
    // 25 percent of 1000 sectors of 2352 bytes gives sector 250 and 250 x 2352 / 4 = 147000
    // frames.
    const double at = static_cast<double>(sectors) * percent / 100.0;
    return {static_cast<int32_t>(std::nearbyint(at)), static_cast<int64_t>(std::nearbyint(at * bytesPerSector / 4.0))};
}

namespace {
// The number a text begins with (after blanks): an optional sign, digits and
// a fraction; 0 when it begins with none.
double leadingNumber(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    const qsizetype start = i;
    if (i < text.size() && (text.at(i) == u'-' || text.at(i) == u'+'))
        ++i;
    while (i < text.size() && text.at(i).isDigit() && text.at(i).unicode() < 128)
        ++i;
    if (i < text.size() && text.at(i) == u'.') {
        ++i;
        while (i < text.size() && text.at(i).isDigit() && text.at(i).unicode() < 128)
            ++i;
    }
    bool ok = false;
    // A bare sign, a bare dot or no digits at all fails here and gives 0.
    const double value = text.mid(start, i - start).toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0.0;
}
}

std::optional<PreviewBufferEntry> ParsePreviewBufferBox(const QString& text)
{
    if (text.isEmpty())
        return std::nullopt;
    const double number = std::nearbyint(leadingNumber(text));
    // Clamped before the cast, so the int16_t conversion always fits; "0" or "abc" gives 1 sector.
    const auto sectors = static_cast<int16_t>(std::clamp(number, 1.0, double(std::numeric_limits<int16_t>::max())));
    // 64 sectors put the slider at 30, and 2 sectors put it at 5.
    return PreviewBufferEntry{sectors, std::clamp<int>(sectors, PreviewBufferSliderMin, PreviewBufferSliderMax)};
}

std::optional<int> PreviewStepRow(PreviewStep step, int selectedRow, int rowCount,
                                  const std::function<bool(int row)>& isAudioRow)
{
    if (rowCount < 1)
        return std::nullopt;
    // With 5 rows, Next from row 5 gives 6, which wraps to 1; Previous from row 1 wraps to 5.
    int n = step == PreviewStep::Previous ? selectedRow - 1 : selectedRow + 1;
    if (n < 1)
        n = rowCount;
    else if (n > rowCount)
        n = 1;
    // isAudioRow is asked with the 1-based row, at most twice.
    if (!isAudioRow(n))
        n = 1;
    if (n == 1 && !isAudioRow(1))
        return std::nullopt;
    return n;
}
