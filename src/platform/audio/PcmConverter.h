#pragma once
// Brings interleaved 16-bit PCM of one rate and channel count to another
// (libswresample in the FFmpeg module: resampling and channel mixing). A
// converter between equal formats passes the samples through untouched and
// needs no module.

#include <cstdint>
#include <memory>
#include <vector>

class PcmResampler;

class PcmConverter {
public:
    PcmConverter(int inRate, int inChannels, int outRate, int outChannels);
    ~PcmConverter();
    PcmConverter(const PcmConverter&) = delete;
    PcmConverter& operator=(const PcmConverter&) = delete;

    bool valid() const { return passThrough_ || resampler_ != nullptr; }
    bool passThrough() const { return passThrough_; }
    // Converts frames input frames; the result may hold fewer or more frames
    // (the resampler keeps a short delay, returned by flush()).
    std::vector<int16_t> convert(const int16_t* samples, int frames);
    std::vector<int16_t> flush();

private:
    int outChannels_;
    bool passThrough_;
    std::unique_ptr<PcmResampler> resampler_;
};
