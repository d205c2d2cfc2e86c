#pragma once
// The twelve bands of the equalizer, shared by the player's filter and the
// equalizer panel. Band values are gains in dB: 0 is flat, the range is
// -12 to +12 dB. The centres are spaced evenly on a log scale from 32 Hz to
// 16 kHz (a ratio of 500^(1/11), about 0.82 octave), and each band is as wide
// as that spacing, so that neighbouring bands meet near their -6 dB points.

#include <array>

namespace EqualizerBands {

constexpr int Count = 12;
constexpr float MinGainDb = -12.0f;
constexpr float MaxGainDb = 12.0f;

// Centre frequency of band 1 .. 12 (index 0 .. 11), in Hz.
constexpr std::array<double, Count> CentreHz = {
    32.0, 56.3, 98.9, 173.9, 305.8, 537.7, 945.5, 1662.5, 2923.3, 5140.2, 9038.3, 16000.0};

// Quality factor of a peaking band whose bandwidth is the 0.815-octave spacing.
constexpr double Q = 1.75;

// A stored or handed-over value brought into range; NaN counts as flat.
inline float ClampGain(float db)
{
    if (!(db == db))
        return 0.0f;
    return db < MinGainDb ? MinGainDb : (db > MaxGainDb ? MaxGainDb : db);
}

}
