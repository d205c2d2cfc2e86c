// The history reads zeros where it holds nothing: before its first frames,
// and again after every reset, whatever it held before.

#include "platform/devices/SampleHistory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

TEST(SampleHistory, HoldsNothingBeforeItsFirstFramesAndAgainAfterAReset)
{
    SampleHistory history;
    // Two channels, with a ring that holds the last four frames.
    history.reset(2, 4);
    // framesBefore(until, count, …) returns count frames ending at until, so this asks for 4
    // frames × 2 channels, and nothing has been appended yet.
    EXPECT_EQ(history.framesBefore(4, 4, 8000).samples, std::vector<int16_t>(8, 0));
    EXPECT_EQ(history.peaks(0, 4), std::make_pair(0, 0));

    // Six frames into a ring of four: the last four stay.
    const std::vector<int16_t> frames{1, -1, 2, -2, 3, -3, 4, -4, 5, -5, 6, -9};
    history.append(frames.data(), 6);
    EXPECT_EQ(history.end(), 6);
    // Frames 1 to 5 are asked for: frame 1 has left the ring, so it reads as zeros, and frames 2
    // to 5 follow.
    EXPECT_EQ(history.framesBefore(6, 5, 8000).samples, (std::vector<int16_t>{0, 0, 3, -3, 4, -4, 5, -5, 6, -9}));
    // peaks gives the largest absolute left and right samples: 6 and |-9|.
    EXPECT_EQ(history.peaks(0, 6), std::make_pair(6, 9));

    // A reset also changes the channel count and sets end back to 0.
    history.reset(1, 4);
    EXPECT_EQ(history.end(), 0);
    EXPECT_EQ(history.framesBefore(2, 2, 8000).samples, std::vector<int16_t>(2, 0));
    const std::vector<int16_t> mono{7};
    history.append(mono.data(), 1);
    // Frame 0 holds 7, and frame 1 has not been appended yet, so it reads as 0.
    EXPECT_EQ(history.framesBefore(2, 2, 8000).samples, (std::vector<int16_t>{7, 0}));
}

// Every read of a ring that wraps many times, in appends of every size,
// against the plain record of all frames ever appended.
TEST(SampleHistory, ReadsWhatThePlainRecordOfItsFramesHolds)
{
    for (int channels : {1, 2, 3}) {
        SampleHistory history;
        constexpr int64_t Capacity = 37;
        history.reset(channels, Capacity);
        std::vector<int16_t> all;
        uint32_t seed = 7;
        // A fixed seed keeps every round repeatable, so a failure names the same round on each
        // run.
        auto next = [&seed](uint32_t range) {
            seed = seed * 1664525u + 1013904223u;
            return (seed >> 8) % range;
        };
        for (int round = 0; round < 300; ++round) {
            // Every tenth round appends up to 89 frames, more than the 37 the ring holds, so a
            // single append wraps past itself; zero-frame appends also occur.
            const int64_t frames = next(round % 10 == 0 ? 90 : 20);
            std::vector<int16_t> block(static_cast<size_t>(frames * channels));
            for (int16_t& v : block)
                v = static_cast<int16_t>(int(next(65536)) - 32768);
            history.append(block.data(), frames);
            all.insert(all.end(), block.begin(), block.end());
            const int64_t end = static_cast<int64_t>(all.size()) / channels;
            ASSERT_EQ(history.end(), end);
            // The reference reads a frame only if it was appended and lies within the last
            // Capacity frames, and 0 everywhere else.
            auto held = [&](int64_t p, int c) {
                return p >= 0 && p < end && p >= end - Capacity ? all[static_cast<size_t>(p * channels + c)] : 0;
            };
            // until runs from end-50 to end+19, so reads reach before frame 0, past the end, and
            // behind the ring.
            const int64_t until = end - 50 + int64_t(next(70));
            const int count = int(next(60));
            const AudioBlock got = history.framesBefore(until, count, 8000);
            ASSERT_EQ(got.samples.size(), static_cast<size_t>(count * channels));
            for (int i = 0; i < count; ++i)
                for (int c = 0; c < channels; ++c)
                    ASSERT_EQ(got.samples[static_cast<size_t>(i * channels + c)], held(until - count + i, c))
                        << channels << " channels, round " << round << ", frame " << i;
            const int64_t from = until - int64_t(next(80));
            int left = 0, right = 0;
            for (int64_t p = from; p < until; ++p) {
                left = std::max(left, std::abs(int(held(p, 0))));
                // A mono history reports channel 0 as both peaks.
                right = std::max(right, std::abs(int(held(p, channels > 1 ? 1 : 0))));
            }
            ASSERT_EQ(history.peaks(from, until), std::make_pair(left, right)) << channels << " channels, round " << round;
        }
    }
}
