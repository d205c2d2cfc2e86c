#include "PcmConverter.h"

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

PcmConverter::PcmConverter(int inRate, int inChannels, int outRate, int outChannels)
    : inRate_(inRate), outRate_(outRate), outChannels_(outChannels),
      passThrough_(inRate == outRate && inChannels == outChannels)
{
    if (passThrough_ || inRate <= 0 || outRate <= 0 || inChannels <= 0 || outChannels <= 0)
        return;
    AVChannelLayout inLayout, outLayout;
    av_channel_layout_default(&inLayout, inChannels);
    av_channel_layout_default(&outLayout, outChannels);
    if (swr_alloc_set_opts2(&swr_, &outLayout, AV_SAMPLE_FMT_S16, outRate, &inLayout, AV_SAMPLE_FMT_S16,
            inRate, 0, nullptr) < 0
        || swr_init(swr_) < 0) {
        swr_free(&swr_);
    }
    av_channel_layout_uninit(&inLayout);
    av_channel_layout_uninit(&outLayout);
}

PcmConverter::~PcmConverter()
{
    swr_free(&swr_);
}

std::vector<int16_t> PcmConverter::convert(const int16_t* samples, int frames)
{
    if (passThrough_)
        return std::vector<int16_t>(samples, samples + static_cast<size_t>(frames) * outChannels_);
    return run(samples, frames);
}

std::vector<int16_t> PcmConverter::flush()
{
    if (passThrough_)
        return {};
    return run(nullptr, 0);
}

std::vector<int16_t> PcmConverter::run(const int16_t* samples, int frames)
{
    if (!swr_)
        return {};
    const int capacity = swr_get_out_samples(swr_, frames);
    if (capacity <= 0)
        return {};
    std::vector<int16_t> out(static_cast<size_t>(capacity) * outChannels_);
    uint8_t* outPlanes[] = {reinterpret_cast<uint8_t*>(out.data())};
    const uint8_t* inPlanes[] = {reinterpret_cast<const uint8_t*>(samples)};
    const int got = swr_convert(swr_, outPlanes, capacity, samples ? inPlanes : nullptr, frames);
    out.resize(got > 0 ? static_cast<size_t>(got) * outChannels_ : 0);
    return out;
}
