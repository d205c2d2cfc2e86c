#pragma once
// The digits of the time read-out for a play position: four large cells of
// minutes and seconds and two small cells of sixtieths of a second.

#include <array>
#include <cstdint>

struct TimeDigits {
    std::array<uint8_t, 4> large{};  // tens and units of minutes, of seconds
    std::array<uint8_t, 2> small{};  // tens and units of sixtieths
};

// The digits for a position in milliseconds (a negative one reads as 0).
// Minutes past 99 show their last two digits. The seconds field is 16-bit:
// from 32,768 s (9 h 06 min) on it reads 0. The sixtieths round to nearest,
// so the small pair reads 60 for the last 8 ms of every second.
TimeDigits TimeDigitsFor(int32_t milliseconds);
