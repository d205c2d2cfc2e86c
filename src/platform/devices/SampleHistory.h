#pragma once
// The most recent frames that went to (or came from) a device, kept so that
// the display can be given "the frames now sounding" and the meters a peak.
// Positions are frame counts since the last reset(); the history remembers the
// last capacity frames before end().

#include "platform/audio/AudioBlock.h"

#include <cstdint>
#include <utility>
#include <vector>

class SampleHistory {
public:
    void reset(int channels, int64_t capacityFrames);
    void append(const int16_t* interleaved, int64_t frames);

    int64_t end() const { return end_; }
    int channels() const { return channels_; }

    // count frames ending at position until (exclusive), zero where the
    // history holds nothing (before the start, or already overwritten).
    AudioBlock framesBefore(int64_t until, int count, int sampleRate) const;
    // Peak magnitude of the first two channels over [from, until); a mono
    // history gives the same peak for both.
    std::pair<int, int> peaks(int64_t from, int64_t until) const;

private:
    std::vector<int16_t> ring_;
    int64_t capacity_ = 0;
    int64_t end_ = 0;
    int channels_ = 2;
};
