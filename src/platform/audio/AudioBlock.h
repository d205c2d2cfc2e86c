#pragma once
// One block of sound as it travels between the audio file, the player, the
// recorder and the display: interleaved signed 16-bit PCM that carries its
// own rate and channel count. An empty block means "no more sound".

#include <cstdint>
#include <vector>

struct AudioBlock {
    std::vector<int16_t> samples;  // interleaved, frames() * channels values
    int sampleRate = 44100;
    int channels = 2;

    // Sample frames in the block (a trailing incomplete frame is not counted).
    int64_t frames() const
    {
        return channels > 0 ? static_cast<int64_t>(samples.size()) / channels : 0;
    }
    // A block without samples; a block may leave rate and channels 0 when its
    // receiver is to take them from its own format.
    bool empty() const { return samples.empty(); }
};
