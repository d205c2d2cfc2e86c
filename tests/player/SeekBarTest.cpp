#include "player/SeekBar.h"

#include <gtest/gtest.h>

TEST(SeekBarTest, DropsAtTheEndsSeekToZeroAnd168Of171)
{
    SeekBar bar;
    bar.playedWidth = 0;
    bar.ShowPosition(90000, 180000);  // half way: the line is 85.5 wide
    bar.ShowPosition(90000, 180000);  // and the knob follows one call later
    EXPECT_DOUBLE_EQ(bar.knobLeft, 13 + 85.5);
    for (int i = 0; i < 40; ++i)
        bar.Drag(-50);  // far to the left
    EXPECT_DOUBLE_EQ(bar.knobLeft, 13);
    EXPECT_DOUBLE_EQ(bar.DropMilliseconds(180000), 0);
    for (int i = 0; i < 40; ++i)
        bar.Drag(80);
    EXPECT_DOUBLE_EQ(bar.knobLeft, 13 + 195 - 27);
    EXPECT_DOUBLE_EQ(bar.DropMilliseconds(171000), 168000);
    // A press and release without a move seeks to where the knob shows.
    bar.Drag(13.5);
    EXPECT_DOUBLE_EQ(bar.DropMilliseconds(171000), 168000);
}

TEST(SeekBarTest, HomeSlidesHalfAPixelAtATime)
{
    SeekBar bar;
    bar.knobLeft = 15;
    int steps = 0;
    while (bar.StepHome())
        ++steps;
    EXPECT_EQ(steps, 4);
    EXPECT_DOUBLE_EQ(bar.knobLeft, 13);
    SeekBar untouched;
    untouched.ShowPosition(1000, 0);  // nothing open: the knob stays
    EXPECT_DOUBLE_EQ(untouched.knobLeft, 13);
}
