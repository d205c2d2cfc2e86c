#pragma once
// One block of sound as every audio component passes it: interleaved signed
// 16-bit PCM that carries its own rate and channel count. An empty block
// means the end of the stream.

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
    bool empty() const { return frames() == 0; }
    bool isEmpty() const { return samples.empty(); }
};
