/*
 * Filters and scales interleaved 16-bit frames in place, 64 frames at a time. Each chunk first
 * moves every band's gain a step toward its target and rebuilds that band's coefficients, then
 * runs the non-flat bands over a double copy of the chunk, applies the volume and rounds back to
 * samples. The setters only record targets; resetState jumps the current values to them and clears
 * the filter memory, and setFormat calls it because coefficients and state size depend on the rate
 * and the channels.
 */
#include "platform/devices/OutputProcessor.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
// Glide steps and the scratch buffer's size are counted per chunk, so each call to processChunk
// must stay within this many frames.
constexpr int ChunkFrames = 64;

// Nearest sample, halves to even as std::nearbyint rounds, without its call
// per sample: adding and taking away 1.5 * 2^52 leaves a double of this size
// rounded to a whole number in the processor's own rounding.
int16_t RoundToSample(double v)
{
    constexpr double Shift = 6755399441055744.0;
    const double clamped = std::clamp(v, -32768.0, 32767.0);
    return static_cast<int16_t>((clamped + Shift) - Shift);
}
constexpr float GainStepDb = 0.25f;
constexpr double VolumeGlideSeconds = 0.02;
}

OutputProcessor::OutputProcessor()
{
    setFormat(sampleRate_, channels_);
}

void OutputProcessor::setFormat(int sampleRate, int channels)
{
    // Both are clamped to at least 1, so the divisions by the rate in the coefficients and the
    // glide never divide by zero.
    sampleRate_ = std::max(1, sampleRate);
    channels_ = std::max(1, channels);
    resetState();
}

void OutputProcessor::setVolume(int volume)
{
    // For example, 32768 gives about 0.5, and glideVolume reaches it gradually.
    targetGain_ = std::clamp(volume, 0, 65535) / 65535.0;
}

void OutputProcessor::setEqualizerEnabled(bool enabled)
{
    equalizerEnabled_ = enabled;
}

void OutputProcessor::setBandGains(std::span<const float> gainsDb)
{
    for (int band = 0; band < EqualizerBands::Count; ++band)
        targetDb_[band] = band < static_cast<int>(gainsDb.size()) ? EqualizerBands::ClampGain(gainsDb[band]) : 0.0f;
}

void OutputProcessor::resetState()
{
    // A new stream starts at the settings themselves: there is nothing to glide from.
    currentGain_ = targetGain_;
    for (int band = 0; band < EqualizerBands::Count; ++band) {
        currentDb_[band] = equalizerEnabled_ ? targetDb_[band] : 0.0f;
        updateBand(band, currentDb_[band]);
    }
    state_.assign(static_cast<size_t>(EqualizerBands::Count) * channels_ * 2, 0.0);
    scratch_.assign(static_cast<size_t>(ChunkFrames) * channels_, 0.0);
}

void OutputProcessor::updateBand(int band, float gainDb)
{
    Biquad& q = bands_[band];
    const double centre = EqualizerBands::CentreHz[band];
    // A band at or above the Nyquist frequency cannot be filtered at this rate.
    if (gainDb == 0.0f || centre >= sampleRate_ * 0.5 * 0.95) {
        q = Biquad{};
        return;
    }
    // a is the square root of the linear gain: +6 dB gives about 1.41, and the response at the
    // centre reaches a squared, about 2.0.
    const double a = std::pow(10.0, gainDb / 40.0);
    const double w0 = 2.0 * std::numbers::pi * centre / sampleRate_;
    const double alpha = std::sin(w0) / (2.0 * EqualizerBands::Q);
    const double cosw = std::cos(w0);
    const double a0 = 1.0 + alpha / a;
    q.b0 = (1.0 + alpha * a) / a0;
    q.b1 = -2.0 * cosw / a0;
    q.b2 = (1.0 - alpha * a) / a0;
    q.a1 = -2.0 * cosw / a0;
    q.a2 = (1.0 - alpha / a) / a0;
    q.flat = false;
}

void OutputProcessor::process(int16_t* interleaved, int64_t frames)
{
    while (frames > 0) {
        const int n = static_cast<int>(std::min<int64_t>(frames, ChunkFrames));
        processChunk(interleaved, n);
        interleaved += static_cast<int64_t>(n) * channels_;
        frames -= n;
    }
}

void OutputProcessor::processChunk(int16_t* interleaved, int frames)
{
    for (int band = 0; band < EqualizerBands::Count; ++band) {
        const float target = equalizerEnabled_ ? targetDb_[band] : 0.0f;
        float& current = currentDb_[band];
        if (current == target)
            continue;
        // Moves at most 0.25 dB per chunk: going from 0 to +12 dB takes 48 chunks, 3072 frames,
        // about 70 ms at 44100 Hz.
        current = target > current ? std::min(target, current + GainStepDb) : std::max(target, current - GainStepDb);
        updateBand(band, current);
    }
    std::array<int, EqualizerBands::Count> active{};
    int activeCount = 0;
    for (int band = 0; band < EqualizerBands::Count; ++band)
        if (!bands_[band].flat)
            active[activeCount++] = band;
    const bool gliding = currentGain_ != targetGain_;
    // With nothing to do, the samples stay exactly as they came, with no round trip through
    // doubles.
    if (activeCount == 0 && !gliding && currentGain_ == 1.0)
        return;

    const int values = frames * channels_;
    for (int i = 0; i < values; ++i)
        scratch_[i] = interleaved[i];
    if (activeCount > 0) {
        if (channels_ == 2)
            filterStereo(frames, active.data(), activeCount);
        else
            filterEachChannel(frames, active.data(), activeCount);
    }
    // The volume is applied after the filters, so filtered peaks are scaled before RoundToSample
    // clamps them.
    if (gliding)
        glideVolume(frames);
    else if (currentGain_ != 1.0)
        for (int i = 0; i < values; ++i)
            scratch_[i] *= currentGain_;
    for (int i = 0; i < values; ++i)
        interleaved[i] = RoundToSample(scratch_[i]);
}

// Both channels of a frame go through each band together, one vector of two
// doubles, with the same arithmetic as one channel alone: the two chains
// share every instruction.
void OutputProcessor::filterStereo(int frames, const int* active, int activeCount)
{
    struct Band {
        StereoPair b0, b1, b2, a1, a2, z0, z1;
    };
    // Coefficients and state are copied into locals for the chunk and written back after it, so
    // the inner loop touches no member memory.
    std::array<Band, EqualizerBands::Count> lanes;
    for (int a = 0; a < activeCount; ++a) {
        const Biquad& q = bands_[active[a]];
        // In stereo a band's four state values sit together at band × 4: the first value for left
        // and right, then the second value for left and right.
        const double* z = &state_[static_cast<size_t>(active[a]) * 4];
        lanes[a] = {StereoPair{q.b0, q.b0}, StereoPair{q.b1, q.b1}, StereoPair{q.b2, q.b2}, StereoPair{q.a1, q.a1},
                    StereoPair{q.a2, q.a2}, StereoPair{z[0], z[1]}, StereoPair{z[2], z[3]}};
    }
    for (int f = 0; f < frames; ++f) {
        StereoPair x{scratch_[f * 2], scratch_[f * 2 + 1]};
        for (int a = 0; a < activeCount; ++a) {
            Band& q = lanes[a];
            const StereoPair y = q.b0 * x + q.z0;
            q.z0 = q.b1 * x - q.a1 * y + q.z1;
            q.z1 = q.b2 * x - q.a2 * y;
            x = y;
        }
        scratch_[f * 2] = x[0];
        scratch_[f * 2 + 1] = x[1];
    }
    for (int a = 0; a < activeCount; ++a) {
        double* z = &state_[static_cast<size_t>(active[a]) * 4];
        z[0] = lanes[a].z0[0];
        z[1] = lanes[a].z0[1];
        z[2] = lanes[a].z1[0];
        z[3] = lanes[a].z1[1];
    }
}

void OutputProcessor::filterEachChannel(int frames, const int* active, int activeCount)
{
    for (int f = 0; f < frames; ++f) {
        for (int ch = 0; ch < channels_; ++ch) {
            double x = scratch_[f * channels_ + ch];
            for (int a = 0; a < activeCount; ++a) {
                const Biquad& q = bands_[active[a]];
                // With 3 channels, band 1's first value for channel ch is at 6 + ch and its second
                // at 9 + ch.
                double* z0 = &state_[(static_cast<size_t>(active[a]) * 2) * channels_ + ch];
                double* z1 = z0 + channels_;
                const double y = q.b0 * x + *z0;
                *z0 = q.b1 * x - q.a1 * y + *z1;
                *z1 = q.b2 * x - q.a2 * y;
                x = y;
            }
            scratch_[f * channels_ + ch] = x;
        }
    }
}

void OutputProcessor::glideVolume(int frames)
{
    // At 44100 Hz the step is 1/882 per frame, so a glide from silence to full volume takes 882
    // frames, 20 ms; smaller changes end sooner.
    const double glideStep = 1.0 / (VolumeGlideSeconds * sampleRate_);
    for (int f = 0; f < frames; ++f) {
        // The gain is updated once per frame, so every channel of a frame is scaled by the same
        // gain.
        if (currentGain_ < targetGain_)
            currentGain_ = std::min(targetGain_, currentGain_ + glideStep);
        else if (currentGain_ > targetGain_)
            currentGain_ = std::max(targetGain_, currentGain_ - glideStep);
        for (int ch = 0; ch < channels_; ++ch)
            scratch_[f * channels_ + ch] *= currentGain_;
    }
}
