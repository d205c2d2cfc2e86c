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
    for (int64_t i = 0; i < frames; ++i) {
        const int64_t slot = (end_ + i) % capacity_;
        std::copy_n(interleaved + i * channels_, channels_, ring_.begin() + slot * channels_);
    }
    end_ += frames;
}

bool SampleHistory::holds(int64_t position) const
{
    return position >= 0 && position < end_ && position >= end_ - capacity_;
}

AudioBlock SampleHistory::framesBefore(int64_t until, int count, int sampleRate) const
{
    AudioBlock block;
    block.sampleRate = sampleRate;
    block.channels = channels_;
    count = std::max(0, count);
    block.samples.assign(static_cast<size_t>(count) * channels_, 0);
    const int64_t first = until - count;
    for (int i = 0; i < count; ++i) {
        const int64_t position = first + i;
        if (!holds(position))
            continue;
        const int64_t slot = position % capacity_;
        std::copy_n(ring_.begin() + slot * channels_, channels_, block.samples.begin() + static_cast<int64_t>(i) * channels_);
    }
    return block;
}

std::pair<int, int> SampleHistory::peaks(int64_t from, int64_t until) const
{
    int left = 0;
    int right = 0;
    for (int64_t position = std::max(from, end_ - capacity_); position < std::min(until, end_); ++position) {
        if (position < 0)
            continue;
        const int16_t* frame = ring_.data() + (position % capacity_) * channels_;
        left = std::max(left, std::abs(static_cast<int>(frame[0])));
        right = std::max(right, std::abs(static_cast<int>(frame[channels_ > 1 ? 1 : 0])));
    }
    return {left, right};
}
