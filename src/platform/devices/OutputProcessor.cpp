#include "platform/devices/OutputProcessor.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
constexpr int ChunkFrames = 64;
constexpr float GainStepDb = 0.25f;
constexpr double VolumeGlideSeconds = 0.02;
}

OutputProcessor::OutputProcessor()
{
    setFormat(sampleRate_, channels_);
}

void OutputProcessor::setFormat(int sampleRate, int channels)
{
    sampleRate_ = std::max(1, sampleRate);
    channels_ = std::max(1, channels);
    resetState();
}

void OutputProcessor::setVolume(int volume)
{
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
        current = target > current ? std::min(target, current + GainStepDb) : std::max(target, current - GainStepDb);
        updateBand(band, current);
    }
    const bool filtering = std::any_of(bands_.begin(), bands_.end(), [](const Biquad& q) { return !q.flat; });
    const bool unity = currentGain_ == 1.0 && targetGain_ == 1.0;
    if (!filtering && unity)
        return;

    const int values = frames * channels_;
    for (int i = 0; i < values; ++i)
        scratch_[i] = interleaved[i];

    if (filtering) {
        // Frame by frame through the cascade of the bands that filter: each
        // sample meets the bands in the same order and with the same
        // arithmetic as band by band over the chunk, but the frames' chains
        // overlap in the processor instead of waiting on one another.
        std::array<int, EqualizerBands::Count> active{};
        int activeCount = 0;
        for (int band = 0; band < EqualizerBands::Count; ++band)
            if (!bands_[band].flat)
                active[activeCount++] = band;
        // Stereo, the usual case, takes both channels through each band
        // together: two independent chains to overlap rather than one.
        for (int f = 0; f < frames && channels_ == 2; ++f) {
            double left = scratch_[f * 2];
            double right = scratch_[f * 2 + 1];
            for (int a = 0; a < activeCount; ++a) {
                const int band = active[a];
                const Biquad& q = bands_[band];
                double* zl = &state_[static_cast<size_t>(band) * 4];
                double* zr = zl + 2;
                const double yl = q.b0 * left + zl[0];
                const double yr = q.b0 * right + zr[0];
                zl[0] = q.b1 * left - q.a1 * yl + zl[1];
                zr[0] = q.b1 * right - q.a1 * yr + zr[1];
                zl[1] = q.b2 * left - q.a2 * yl;
                zr[1] = q.b2 * right - q.a2 * yr;
                left = yl;
                right = yr;
            }
            scratch_[f * 2] = left;
            scratch_[f * 2 + 1] = right;
        }
        for (int f = 0; f < frames && channels_ != 2; ++f) {
            for (int ch = 0; ch < channels_; ++ch) {
                double x = scratch_[f * channels_ + ch];
                for (int a = 0; a < activeCount; ++a) {
                    const int band = active[a];
                    const Biquad& q = bands_[band];
                    double* z = &state_[(static_cast<size_t>(band) * channels_ + ch) * 2];
                    const double y = q.b0 * x + z[0];
                    z[0] = q.b1 * x - q.a1 * y + z[1];
                    z[1] = q.b2 * x - q.a2 * y;
                    x = y;
                }
                scratch_[f * channels_ + ch] = x;
            }
        }
    }

    const double glideStep = 1.0 / (VolumeGlideSeconds * sampleRate_);
    for (int f = 0; f < frames; ++f) {
        if (currentGain_ < targetGain_)
            currentGain_ = std::min(targetGain_, currentGain_ + glideStep);
        else if (currentGain_ > targetGain_)
            currentGain_ = std::max(targetGain_, currentGain_ - glideStep);
        for (int ch = 0; ch < channels_; ++ch) {
            const double v = std::nearbyint(scratch_[f * channels_ + ch] * currentGain_);
            interleaved[f * channels_ + ch] = static_cast<int16_t>(std::clamp(v, -32768.0, 32767.0));
        }
    }
}
