/*
 * Builds test blocks of interleaved 16-bit samples (sine tones, stereo pairs, frame counters) and
 * measures them. A Hann-windowed single-bin DFT gives the peak amplitude at one frequency;
 * ToneLevelDbfs turns it into dBFS and DominantFrequency searches it for the strongest frequency.
 */
#include "support/ToneSignals.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

AudioBlock MakeTone(double hz, double peakDbfs, int64_t frames, int sampleRate, int channels, int64_t startFrame)
{
    AudioBlock block;
    block.sampleRate = sampleRate;
    block.channels = channels;
    block.samples.resize(static_cast<size_t>(frames * channels));
    // Full scale 32767 is scaled by the dB level: -6 dBFS gives about 16422 and 0 dBFS gives
    // 32767, so the rounded sample still fits int16.
    const double amplitude = 32767.0 * std::pow(10.0, peakDbfs / 20.0);
    for (int64_t f = 0; f < frames; ++f) {
        // The phase comes from the absolute frame f + startFrame, so a block that starts where the
        // last one ended continues the sine without a jump.
        const double v = amplitude * std::sin(2.0 * std::numbers::pi * hz * static_cast<double>(f + startFrame) / sampleRate);
        for (int c = 0; c < channels; ++c)
            block.samples[static_cast<size_t>(f * channels + c)] = static_cast<int16_t>(std::lround(v));
    }
    return block;
}

AudioBlock MakeStereo(const AudioBlock& left, const AudioBlock& right)
{
    AudioBlock block;
    block.sampleRate = left.sampleRate;
    block.channels = 2;
    // Each frame takes the first channel of either input, and the rate comes from the left block
    // only.
    const int64_t frames = std::min(left.frames(), right.frames());
    block.samples.resize(static_cast<size_t>(frames * 2));
    for (int64_t f = 0; f < frames; ++f) {
        block.samples[static_cast<size_t>(2 * f)] = left.samples[static_cast<size_t>(f * left.channels)];
        block.samples[static_cast<size_t>(2 * f + 1)] = right.samples[static_cast<size_t>(f * right.channels)];
    }
    return block;
}

AudioBlock MakeCounter(int64_t firstFrame, int64_t frames, int sampleRate, int channels)
{
    AudioBlock block;
    block.sampleRate = sampleRate;
    block.channels = channels;
    block.samples.resize(static_cast<size_t>(frames * channels));
    // The count wraps from 32767 back to 0, so every value fits int16.
    for (int64_t f = 0; f < frames; ++f)
        for (int c = 0; c < channels; ++c)
            block.samples[static_cast<size_t>(f * channels + c)] = static_cast<int16_t>((firstFrame + f) % 32768);
    return block;
}

namespace {
double Magnitude(const AudioBlock& block, double hz, int channel)
{
    const int64_t n = block.frames();
    if (n == 0)
        return 0.0;
    std::complex<double> sum;
    double windowSum = 0.0;
    for (int64_t i = 0; i < n; ++i) {
        const double w = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(n));
        const double x = block.samples[static_cast<size_t>(i * block.channels + channel)];
        sum += w * x * std::polar(1.0, -2.0 * std::numbers::pi * hz * static_cast<double>(i) / block.sampleRate);
        windowSum += w;
    }
    // Dividing by the window's sum undoes the Hann weighting, and the factor 2 restores the half
    // that falls on the negative frequency, so a pure sine of amplitude A measures about A.
    return 2.0 * std::abs(sum) / windowSum;
}
}

double ToneLevelDbfs(const AudioBlock& block, double hz, int channel)
{
    const double m = Magnitude(block, hz, channel);
    // Silence (a magnitude of 0) reports -200 in place of the logarithm's minus infinity.
    return m > 0 ? 20.0 * std::log10(m / 32767.0) : -200.0;
}

double DominantFrequency(const AudioBlock& block, int channel)
{
    double best = 0.0;
    double bestMagnitude = -1.0;
    // The coarse pass steps by 20 Hz below the Nyquist frequency, e.g. 20 to 22040 Hz at 44,100
    // Hz. An empty block leaves 20, since every magnitude is 0 and only the first beats -1.
    for (double hz = 20.0; hz < block.sampleRate / 2.0; hz += 20.0) {
        const double m = Magnitude(block, hz, channel);
        if (m > bestMagnitude) {
            bestMagnitude = m;
            best = hz;
        }
    }
    for (double hz = best - 20.0; hz <= best + 20.0; hz += 1.0) {
        const double m = Magnitude(block, hz, channel);
        if (m > bestMagnitude) {
            bestMagnitude = m;
            best = hz;
        }
    }
    return best;
}
