#pragma once
// The WMA profiles that SetFormatWMA takes by number: rate, channels and bit
// rate of FFmpeg's wmav2 encoder, from the smallest to the largest stream.
// The converter starts at 39 (44,100 Hz stereo, 128 kbps), the ripper's
// dialog at 10 and offers 0 to 47.

#include <optional>

struct WmaProfile {
    int sampleRate;
    int channels;
    int kbps;
};

constexpr int kWmaProfileCount = 52;

std::optional<WmaProfile> WmaProfileAt(int number);
