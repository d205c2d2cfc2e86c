/*
 * Splits a play position into minute, second and sixtieth digits. The minutes and whole seconds
 * are each passed through a 16-bit guard that turns an overflowing value into 0.
 */
#include "player/TimeReadout.h"

#include <cmath>
#include <limits>

namespace {
// A value that does not fit its 16-bit field reads as 0.
int16_t field16(int64_t value)
{
    if (value > std::numeric_limits<int16_t>::max() || value < std::numeric_limits<int16_t>::min())
        return 0;
    return static_cast<int16_t>(value);
}
}

TimeDigits TimeDigitsFor(int32_t milliseconds)
{
    // Widened to 64 bits so the divisions and remainders below cannot overflow.
    const int64_t sss = milliseconds < 0 ? 0 : milliseconds;
    const int16_t minutes = field16(sss / 60000);
    const int16_t wholeSeconds = field16(sss / 1000);
    // Example: 125,990 ms gives minutes 2, whole seconds 125, seconds 125 − 120 = 5. A guarded
    // whole-seconds 0 forces seconds to 0.
    const int seconds = wholeSeconds == 0 ? 0 : wholeSeconds - minutes * 60;
    const int ms = static_cast<int>(sss % 1000);
    // For the same 125,990 ms, ms is 990, which gives 59.4 and rounds to 59, so the small cells
    // read 5 and 9.
    const int sixtieths = static_cast<int>(std::nearbyint(ms / 1000.0 * 60.0));

    TimeDigits d;
    d.small = {static_cast<uint8_t>(sixtieths / 10), static_cast<uint8_t>(sixtieths % 10)};
    // Past 59 seconds (when minutes overflowed) keep each cell a digit.
    const int shownSeconds = seconds < 0 || seconds > 99 ? 0 : seconds;
    d.large = {static_cast<uint8_t>(minutes / 10 % 10), static_cast<uint8_t>(minutes % 10),
               static_cast<uint8_t>(shownSeconds / 10), static_cast<uint8_t>(shownSeconds % 10)};
    return d;
}
