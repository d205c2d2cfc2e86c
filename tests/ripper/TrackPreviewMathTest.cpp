/*
 * Checks the preview's pure arithmetic: the level meter and the seconds read-out, seek and slider
 * positions in 64-bit frames, parsing of the buffer box, and the previous/next step that must not
 * land on a data track. Each table row pairs an input with the exact value the window must show.
 */
#include "ripper/TrackPreviewMath.h"

#include <gtest/gtest.h>

#include <vector>

TEST(TrackPreviewMathTest, MeterAndReadoutFormulas)
{
    // Levels under 42 stay at the floor of 2 and levels of 100 or more cap at 100; -5 and 250
    // check both clamps.
    const struct { int level; int meter; } meters[] = {
        {0, 2}, {41, 2}, {42, 3}, {70, 50}, {99, 98}, {100, 100}, {-5, 2}, {250, 100},
    };
    for (const auto& m : meters)
        EXPECT_EQ(PreviewMeterValue(m.level), m.meter) << "level " << m.level;

    // Milliseconds become seconds with at least two whole digits and three decimals, and a
    // negative time reads as zero.
    const struct { int64_t ms; const char* text; } readouts[] = {
        {0, "Current second: 00.000"},
        {5123, "Current second: 05.123"},
        {125000, "Current second: 125.000"},
        {999, "Current second: 00.999"},
        {-20, "Current second: 00.000"},
    };
    for (const auto& r : readouts)
        EXPECT_EQ(PreviewReadoutText(r.ms), QString::fromLatin1(r.text));
}

TEST(TrackPreviewMathTest, PositionsStayExactForLongTracks)
{
    // Half of a 20,000-sector track: sector 10,000 and 10,000 x 588 frames.
    const PreviewSeekTarget half = PreviewSeekTo(20000, 2352, 50);
    EXPECT_EQ(half.sector, 10000);
    EXPECT_EQ(half.frames, 5880000);
    EXPECT_EQ(PreviewTrackFrames(20000, 2352), 11760000);

    // A 74-minute track: frames x 100 overflows 32 bits long before its end.
    const int64_t frames = PreviewTrackFrames(333000, 2352);
    EXPECT_EQ(PreviewSliderPosition(frames / 2, frames), 50);
    // One frame short of the end still shows 100, so the percentage is not truncated; past the end
    // it stays at 100.
    EXPECT_EQ(PreviewSliderPosition(frames - 1, frames), 100);
    EXPECT_EQ(PreviewSliderPosition(frames + 44100, frames), 100);
    // A track of zero frames gives 0 instead of a division by zero.
    EXPECT_EQ(PreviewSliderPosition(1000, 0), 0);
    EXPECT_EQ(PreviewSeekTo(333000, 2352, 100).frames, frames);
}

TEST(TrackPreviewMathTest, BufferBoxEntries)
{
    // A leading number is taken and rounded (12abc, 12.6), anything under 1 or unreadable becomes
    // 1 sector, and larger values stop at 32767; the slider shows the same count held between 5
    // and 30.
    const struct { const char* text; int sectors; int slider; } entries[] = {
        {"26", 26, 26},      {"0", 1, 5},      {"-7", 1, 5},     {"12abc", 12, 12},
        {"12.6", 13, 13},    {"31", 31, 30},   {" 8", 8, 8},     {"abc", 1, 5},
        {"32767", 32767, 30}, {"99999999999999999999", 32767, 30}, {"1e400", 1, 5},
    };
    for (const auto& e : entries) {
        const auto entry = ParsePreviewBufferBox(QString::fromLatin1(e.text));
        ASSERT_TRUE(entry) << e.text;
        EXPECT_EQ(entry->sectors, e.sectors) << e.text;
        EXPECT_EQ(entry->slider, e.slider) << e.text;
    }
    // An empty box yields no entry at all, so the caller keeps its old size.
    EXPECT_FALSE(ParsePreviewBufferBox(QString()));
}

TEST(TrackPreviewMathTest, PreviousAndNextSkipDataTracks)
{
    const auto stepOn = [](const std::vector<bool>& audio, PreviewStep step, int selected) {
        // Rows are 1-based, so row r reads audio[r - 1].
        return PreviewStepRow(step, selected, int(audio.size()), [&](int row) { return audio.at(row - 1); });
    };
    const std::vector<bool> dataLast{true, true, true, false};
    EXPECT_EQ(stepOn(dataLast, PreviewStep::Next, 3), 1);      // row 4 is data
    EXPECT_EQ(stepOn(dataLast, PreviewStep::Next, 2), 3);
    EXPECT_EQ(stepOn(dataLast, PreviewStep::Previous, 1), 1);  // wraps onto data
    EXPECT_EQ(stepOn(dataLast, PreviewStep::Previous, 3), 2);

    const std::vector<bool> dataFirst{false, true, true};
    EXPECT_EQ(stepOn(dataFirst, PreviewStep::Previous, 1), 3);
    EXPECT_EQ(stepOn(dataFirst, PreviewStep::Next, 3), std::nullopt);      // wraps onto data
    EXPECT_EQ(stepOn(dataFirst, PreviewStep::Previous, 2), std::nullopt);
    EXPECT_EQ(stepOn(dataFirst, PreviewStep::Next, 2), 3);

    EXPECT_EQ(stepOn({}, PreviewStep::Next, 1), std::nullopt);
}
