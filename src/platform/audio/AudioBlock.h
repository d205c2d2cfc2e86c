#pragma once
// One block of sound as every audio component passes it: interleaved signed
// 16-bit PCM that carries its own rate and channel count. An empty block
// means the end of the stream.

#include <cstdint>
#include <vector>

struct AudioBlock {
    std::vector<int16_t> samples; // interleaved, channels values per frame
    int sampleRate = 44100;
    int channels = 2;

    bool isEmpty() const { return samples.empty(); }
    // Number of sample frames (a frame holds one value per channel).
    int frames() const { return channels > 0 ? int(samples.size()) / channels : 0; }
};
