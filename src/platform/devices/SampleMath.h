#pragma once
// Conversions and measures shared by the player, the recorder and the display.
// "Samples" are sample frames throughout.

#include <cstdint>

class CallStatus;

// Rounded half to even, as every integer derived from a fraction is.
int32_t MillisecondsToFrames(int64_t milliseconds, int sampleRate);
int32_t FramesToMilliseconds(int64_t frames, int sampleRate);

// The 16-bit PCM formats the player and the recorder take: 8,000 .. 384,000 Hz,
// one or two channels.
bool IsSupportedPcmFormat(int sampleRate, int channels);
// The outcome of asking for a format: status 0, or -2 and why it is refused.
// Returns whether the format is taken.
bool TakePcmFormat(int sampleRate, int channels, CallStatus& status);

// The level shown by the meters: peak in dBFS + 100, clipped to 0..100
// (so full scale is 100, -40 dBFS is 60 and silence is 0).
int32_t PeakToLevel(int peakMagnitude);
