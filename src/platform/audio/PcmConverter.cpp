/*
 * Wraps a resampler made by the FFmpeg module behind convert and flush, or copies samples straight
 * through when both formats match.
 */
#include "platform/audio/PcmConverter.h"

#include "platform/audio/FfmpegModule.h"

PcmConverter::PcmConverter(int inRate, int inChannels, int outRate, int outChannels)
    : outChannels_(outChannels), passThrough_(inRate == outRate && inChannels == outChannels)
{
    // A non-positive rate or channel count leaves resampler_ null, so valid() is false unless the
    // formats already match.
    if (passThrough_ || inRate <= 0 || outRate <= 0 || inChannels <= 0 || outChannels <= 0)
        return;
    // Only a real conversion needs libswresample, and so the FFmpeg module.
    if (const FfmpegModuleEntries* module = FfmpegModule())
        resampler_ = module->resampler(inRate, inChannels, outRate, outChannels);
}

PcmConverter::~PcmConverter() = default;

std::vector<int16_t> PcmConverter::convert(const int16_t* samples, int frames)
{
    if (passThrough_)
        return std::vector<int16_t>(samples, samples + static_cast<size_t>(frames) * outChannels_);
    return resampler_ ? resampler_->run(samples, frames) : std::vector<int16_t>{};
}

std::vector<int16_t> PcmConverter::flush()
{
    if (passThrough_ || !resampler_)
        return {};
    // A null input asks the resampler for the samples it still holds back.
    return resampler_->run(nullptr, 0);
}
