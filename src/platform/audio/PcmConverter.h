#pragma once
// Brings interleaved 16-bit PCM of one rate and channel count to another
// (libswresample: resampling and channel mixing). A converter between equal
// formats passes the samples through untouched.

#include <cstdint>
#include <vector>

struct SwrContext;

class PcmConverter {
public:
    PcmConverter(int inRate, int inChannels, int outRate, int outChannels);
    ~PcmConverter();
    PcmConverter(const PcmConverter&) = delete;
    PcmConverter& operator=(const PcmConverter&) = delete;

    bool valid() const { return passThrough_ || swr_ != nullptr; }
    bool passThrough() const { return passThrough_; }
    // Converts frames input frames; the result may hold fewer or more frames
    // (the resampler keeps a short delay, returned by flush()).
    std::vector<int16_t> convert(const int16_t* samples, int frames);
    std::vector<int16_t> flush();

private:
    std::vector<int16_t> run(const int16_t* samples, int frames);

    int inRate_;
    int outRate_;
    int outChannels_;
    bool passThrough_;
    SwrContext* swr_ = nullptr;
};
