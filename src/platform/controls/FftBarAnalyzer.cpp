/*
 * Takes the last size_ frames of one channel of a block into input_, weights them by a cached Hann
 * window, has the FFT module compute bin magnitudes, scales those, and turns each log-spaced bar
 * into a height from 0 to 1. BarEdge places the bar edges from LowestHz to the Nyquist frequency,
 * and barRange uses the rate of the last block analysed. An empty or invalid block, or a missing
 * module, clears the bars.
 */
#include "platform/controls/FftBarAnalyzer.h"

#include "platform/controls/FftModule.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <numbers>

namespace {

// The Hann window of one transform size with its sum, made on first use and
// kept for the life of the program.
struct HannWindow {
    explicit HannWindow(int n) : values(n)
    {
        for (int i = 0; i < n; ++i) {
            // Dividing by n rather than n - 1 gives the periodic form; the sum is kept for the
            // amplitude scale in analyse.
            values[i] = static_cast<float>(0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * i / n));
            sum += values[i];
        }
    }
    std::vector<float> values;
    double sum = 0.0;
};

const HannWindow& WindowFor(int size)
{
    static std::map<int, std::unique_ptr<HannWindow>> windows;
    // operator[] adds an empty pointer the first time a size is asked for, and that pointer is
    // filled on the next line.
    std::unique_ptr<HannWindow>& window = windows[size];
    if (!window)
        window = std::make_unique<HannWindow>(size);
    return *window;
}

double BarEdge(int edge, int sampleRate)
{
    const double nyquist = sampleRate / 2.0;
    // At 44100 Hz the Nyquist frequency is 22050, so edge 0 is 40 Hz, edge 24 is 22050 Hz, and
    // edge 12 is 40 * sqrt(551.25), about 939 Hz.
    return FftBarAnalyzer::LowestHz * std::pow(nyquist / FftBarAnalyzer::LowestHz,
                                                 static_cast<double>(edge) / FftBarAnalyzer::BarCount);
}

}

void FftBarAnalyzer::setSize(int frames)
{
    // The bars and input_ are left as they are until the next analyse.
    size_ = std::clamp(frames, MinSize, MaxSize);
}

void FftBarAnalyzer::clear()
{
    std::fill(bars_.begin(), bars_.end(), 0.0f);
}

std::pair<double, double> FftBarAnalyzer::barRange(int bar) const
{
    return {BarEdge(bar, sampleRate_), BarEdge(bar + 1, sampleRate_)};
}

void FftBarAnalyzer::analyse(const AudioBlock& block, int channel)
{
    if (block.empty() || block.sampleRate <= 0 || block.channels <= 0) {
        clear();
        return;
    }
    const FftModuleEntries* module = FftModule();
    if (!module) {
        clear();
        return;
    }
    sampleRate_ = block.sampleRate;
    const HannWindow& window = WindowFor(size_);
    const int channels = block.channels;
    // A mono block asked for channel 1 reads channel 0.
    const int taken = std::clamp(channel, 0, channels - 1);
    const int64_t available = block.frames();
    // A block of 1000 frames with size 4096 gives first = -3096, so the first 3096 inputs are
    // zeros; samples are interleaved, frame * channels + channel.
    const int64_t first = available - size_;  // negative: zeros in front
    std::vector<float>& input = input_;
    input.resize(size_);
    for (int i = 0; i < size_; ++i) {
        const int64_t frame = first + i;
        const float sample = frame >= 0 ? block.samples[static_cast<size_t>(frame * channels + taken)] : 0.0f;
        input[i] = sample * window.values[i];
    }
    const int bins = size_ / 2 + 1;
    std::vector<float> magnitude(bins);
    module->magnitudes(input.data(), size_, magnitude.data());
    // A full-scale sine comes out at 1.
    const double scale = 2.0 / (window.sum * 32768.0);
    for (float& m : magnitude)
        m = static_cast<float>(m * scale);

    const double binHz = static_cast<double>(sampleRate_) / size_;
    for (int bar = 0; bar < BarCount; ++bar) {
        const auto [low, high] = barRange(bar);
        // The bins whose centres lie in [low, high): at 44100 Hz and size 4096 a bin is about
        // 10.77 Hz, and bar 0 (40 to about 52 Hz) gets bin 4 alone.
        const int firstBin = static_cast<int>(std::ceil(low / binHz));
        const int lastBin = std::min(bins - 1, static_cast<int>(std::ceil(high / binHz)) - 1);
        double value = 0.0;
        if (firstBin <= lastBin) {
            value = *std::max_element(magnitude.begin() + firstBin, magnitude.begin() + lastBin + 1);
        } else {
            // The geometric centre of the bar in bin units; below is capped at bins - 2 so below +
            // 1 stays in range.
            const double at = std::sqrt(low * high) / binHz;
            const int below = std::min(bins - 2, static_cast<int>(at));
            const double t = at - below;
            value = magnitude[below] * (1.0 - t) + magnitude[below + 1] * t;
        }
        // A zero magnitude counts as the floor, so log10 is never given 0.
        const double db = value > 0 ? 20.0 * std::log10(value) : FloorDb;
        // -90 dB maps to 0, -45 dB to 0.5 and 0 dB to 1; anything louder stays at 1.
        bars_[bar] = static_cast<float>(std::clamp((db - FloorDb) / -FloorDb, 0.0, 1.0));
    }
}
