// The resampler behind PcmConverter, on libswresample (in the FFmpeg module).

#include "platform/audio/FfmpegModule.h"

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

namespace {

// Owns one SwrContext for its whole life and converts interleaved 16-bit samples, so each side has
// a single plane.
class SwrResampler final : public PcmResampler {
public:
    SwrResampler(SwrContext* swr, int outChannels) : swr_(swr), outChannels_(outChannels) {}
    ~SwrResampler() override { swr_free(&swr_); }

    std::vector<int16_t> run(const int16_t* samples, int frames) override
    {
        // This bounds the output frames for this input plus anything buffered; the output vector
        // is sized to it times the channel count.
        const int capacity = swr_get_out_samples(swr_, frames);
        if (capacity <= 0)
            return {};
        std::vector<int16_t> out(static_cast<size_t>(capacity) * outChannels_);
        uint8_t* outPlanes[] = {reinterpret_cast<uint8_t*>(out.data())};
        const uint8_t* inPlanes[] = {reinterpret_cast<const uint8_t*>(samples)};
        // A null samples passes no input planes, which makes swr_convert drain what it holds; this
        // is how flush gets here.
        const int got = swr_convert(swr_, outPlanes, capacity, samples ? inPlanes : nullptr, frames);
        // The vector shrinks to the frames actually produced, and a negative result leaves it
        // empty.
        out.resize(got > 0 ? static_cast<size_t>(got) * outChannels_ : 0);
        return out;
    }

private:
    SwrContext* swr_;
    int outChannels_;
};

}

std::unique_ptr<PcmResampler> MakeSwrResampler(int inRate, int inChannels, int outRate, int outChannels)
{
    SwrContext* swr = nullptr;
    AVChannelLayout inLayout, outLayout;
    // These are the default layouts for the channel counts, for example mono for one channel and
    // stereo for two.
    av_channel_layout_default(&inLayout, inChannels);
    av_channel_layout_default(&outLayout, outChannels);
    const bool ok = swr_alloc_set_opts2(&swr, &outLayout, AV_SAMPLE_FMT_S16, outRate, &inLayout, AV_SAMPLE_FMT_S16,
                                        inRate, 0, nullptr) >= 0
                    && swr_init(swr) >= 0;
    av_channel_layout_uninit(&inLayout);
    av_channel_layout_uninit(&outLayout);
    // On any failure the partly made context is freed and null is returned, which makes the
    // PcmConverter invalid.
    if (!ok) {
        swr_free(&swr);
        return nullptr;
    }
    return std::make_unique<SwrResampler>(swr, outChannels);
}
