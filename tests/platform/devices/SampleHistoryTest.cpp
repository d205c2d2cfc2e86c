// The history reads zeros where it holds nothing: before its first frames,
// and again after every reset, whatever it held before.

#include "platform/devices/SampleHistory.h"

#include <gtest/gtest.h>

#include <vector>

TEST(SampleHistory, HoldsNothingBeforeItsFirstFramesAndAgainAfterAReset)
{
    SampleHistory history;
    history.reset(2, 4);
    EXPECT_EQ(history.framesBefore(4, 4, 8000).samples, std::vector<int16_t>(8, 0));
    EXPECT_EQ(history.peaks(0, 4), std::make_pair(0, 0));

    // Six frames into a ring of four: the last four stay.
    const std::vector<int16_t> frames{1, -1, 2, -2, 3, -3, 4, -4, 5, -5, 6, -9};
    history.append(frames.data(), 6);
    EXPECT_EQ(history.end(), 6);
    EXPECT_EQ(history.framesBefore(6, 5, 8000).samples, (std::vector<int16_t>{0, 0, 3, -3, 4, -4, 5, -5, 6, -9}));
    EXPECT_EQ(history.peaks(0, 6), std::make_pair(6, 9));

    history.reset(1, 4);
    EXPECT_EQ(history.end(), 0);
    EXPECT_EQ(history.framesBefore(2, 2, 8000).samples, std::vector<int16_t>(2, 0));
    const std::vector<int16_t> mono{7};
    history.append(mono.data(), 1);
    EXPECT_EQ(history.framesBefore(2, 2, 8000).samples, (std::vector<int16_t>{7, 0}));
}
