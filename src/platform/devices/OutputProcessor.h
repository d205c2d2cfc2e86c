#pragma once
// The player's output path: twelve peaking bands and the volume, applied to
// the 16-bit frames on their way to the device. Band gains and the volume
// glide to new values (the gains by at most 0.25 dB per 64 frames, the volume
// over 20 ms), so that changes during playback do not click.

#include "platform/devices/EqualizerBands.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

class OutputProcessor {
public:
    OutputProcessor();

    void setFormat(int sampleRate, int channels);
    // 0 .. 65535, linear amplitude; 65535 leaves the samples as they are.
    void setVolume(int volume);
    void setEqualizerEnabled(bool enabled);
    // Gains in dB of bands 1 to 12; values past the twelfth are ignored.
    void setBandGains(std::span<const float> gainsDb);
    // Forgets the filters' memory and jumps to the current settings, as at
    // the start of a new stream.
    void resetState();

    void process(int16_t* interleaved, int64_t frames);

private:
    struct Biquad {
        double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
        bool flat = true;
    };
    using StereoPair = double __attribute__((vector_size(16)));

    void updateBand(int band, float gainDb);
    void processChunk(int16_t* interleaved, int frames);
    void filterStereo(int frames, const int* active, int activeCount);
    void filterEachChannel(int frames, const int* active, int activeCount);
    void glideVolume(int frames);

    int sampleRate_ = 44100;
    int channels_ = 2;
    bool equalizerEnabled_ = false;
    std::array<float, EqualizerBands::Count> targetDb_{};
    std::array<float, EqualizerBands::Count> currentDb_{};
    std::array<Biquad, EqualizerBands::Count> bands_{};
    // Two state values per band and channel (transposed direct form II): a
    // band's first value of every channel, then its second of every channel.
    std::vector<double> state_;
    double targetGain_ = 1.0;
    double currentGain_ = 1.0;
    std::vector<double> scratch_;
};
