#include "platform/devices/SampleHistory.h"

#include <algorithm>
#include <cstdlib>

void SampleHistory::reset(int channels, int64_t capacityFrames)
{
    channels_ = std::max(1, channels);
    capacity_ = std::max<int64_t>(1, capacityFrames);
    // The ring is taken when the first frames arrive: a player or recorder
    // that never runs (most of them, for most of a session) holds no memory
    // for it, and the start-up writes no zeros into pages it never reads.
    ring_.clear();
    end_ = 0;
}

void SampleHistory::append(const int16_t* interleaved, int64_t frames)
{
    if (frames <= 0)
        return;
    if (ring_.empty())
        ring_.assign(static_cast<size_t>(capacity_ * channels_), 0);
    if (frames > capacity_) {
        interleaved += (frames - capacity_) * channels_;
        end_ += frames - capacity_;
        frames = capacity_;
    }
    // In at most two runs: up to the ring's end, then from its start.
    int64_t slot = end_ % capacity_;
    for (int64_t left = frames; left > 0;) {
        const int64_t run = std::min(left, capacity_ - slot);
        std::copy_n(interleaved, run * channels_, ring_.begin() + slot * channels_);
        interleaved += run * channels_;
        left -= run;
        slot = 0;
    }
    end_ += frames;
}

AudioBlock SampleHistory::framesBefore(int64_t until, int count, int sampleRate) const
{
    AudioBlock block;
    block.sampleRate = sampleRate;
    block.channels = channels_;
    count = std::max(0, count);
    block.samples.assign(static_cast<size_t>(count) * channels_, 0);
    // The frames the history holds form one span; the rest stay zero.
    const int64_t first = until - count;
    const int64_t from = std::max({first, int64_t(0), end_ - capacity_});
    const int64_t to = std::min(until, end_);
    for (int64_t position = from; position < to;) {
        const int64_t slot = position % capacity_;
        const int64_t run = std::min(to - position, capacity_ - slot);
        std::copy_n(ring_.begin() + slot * channels_, run * channels_,
                    block.samples.begin() + (position - first) * channels_);
        position += run;
    }
    return block;
}

std::pair<int, int> SampleHistory::peaks(int64_t from, int64_t until) const
{
    int left = 0;
    int right = 0;
    const int64_t to = std::min(until, end_);
    for (int64_t position = std::max({from, end_ - capacity_, int64_t(0)}); position < to;) {
        const int64_t slot = position % capacity_;
        const int64_t run = std::min(to - position, capacity_ - slot);
        const int16_t* frame = ring_.data() + slot * channels_;
        const int second = channels_ > 1 ? 1 : 0;
        for (int64_t f = 0; f < run; ++f, frame += channels_) {
            left = std::max(left, std::abs(static_cast<int>(frame[0])));
            right = std::max(right, std::abs(static_cast<int>(frame[second])));
        }
        position += run;
    }
    return {left, right};
}
