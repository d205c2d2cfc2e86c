#pragma once
// The analysis behind the spectrum displays: the last FFTSize frames of one
// channel of a block (Hann window) through an FFTW real transform
// (FftModule.h), then gathered into log-spaced bars from 40 Hz to the
// Nyquist frequency. A bar
// takes the strongest bin inside its range; a bar too narrow to hold a bin
// (low bars of small transforms) takes the spectrum interpolated at its centre.
// Bar heights run from 0 (-90 dBFS or less) to 1 (a full-scale sine).

#include "platform/audio/AudioBlock.h"

#include <utility>
#include <vector>

class FftBarAnalyzer {
public:
    static constexpr int BarCount = 24;
    static constexpr double LowestHz = 40.0;
    static constexpr int MinSize = 64;
    static constexpr int MaxSize = 16384;
    static constexpr double FloorDb = -90.0;

    // Sizes are clamped to MinSize..MaxSize.
    void setSize(int frames);
    int size() const { return size_; }

    // channel: 0 left, 1 right; a block without that channel gives its last
    // (a mono block feeds both).
    void analyse(const AudioBlock& block, int channel = 0);
    void clear();
    const std::vector<float>& bars() const { return bars_; }
    // The frequency range [low, high) of a bar at the rate last analysed.
    std::pair<double, double> barRange(int bar) const;
    int sampleRate() const { return sampleRate_; }

private:
    int size_ = 4096;
    int sampleRate_ = 44100;
    std::vector<float> bars_ = std::vector<float>(BarCount, 0.0f);
    std::vector<float> input_;  // the windowed frames, kept between blocks
};
