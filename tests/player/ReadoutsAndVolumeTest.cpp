#include "common/skin/MainLayout.h"
#include "player/FormatIndicators.h"
#include "player/SeekBar.h"
#include "player/TimeReadout.h"
#include "player/VolumeKnob.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>

namespace {

std::array<int, 6> shown(int32_t ms)
{
    const TimeDigits d = TimeDigitsFor(ms);
    return {d.large[0], d.large[1], d.large[2], d.large[3], d.small[0], d.small[1]};
}

VolumeKnob windowKnob()
{
    const SkinRect& dial = MainLayout::ImageVolumeButtonB;
    return VolumeKnob(dial.x, dial.y, dial.w, MainLayout::VolumeKnobSize, MainLayout::VolumeKnobSize);
}

}

TEST(TimeReadoutTest, DigitsForPositions)
{
    struct Case {
        int32_t ms;
        std::array<int, 6> digits;  // mm ss and sixtieths
    };
    const Case cases[] = {
        {0, {0, 0, 0, 0, 0, 0}},
        {61991, {0, 1, 0, 1, 5, 9}},    // 991 ms is 59.46 sixtieths
        {61992, {0, 1, 0, 1, 6, 0}},    // from 992 ms the pair reads 60
        {61999, {0, 1, 0, 1, 6, 0}},
        {62000, {0, 1, 0, 2, 0, 0}},
        {59 * 60000 + 59000 + 500, {5, 9, 5, 9, 3, 0}},
        {99 * 60000, {9, 9, 0, 0, 0, 0}},
        {123 * 60000 + 45000, {2, 3, 4, 5, 0, 0}},  // minutes past 99: the last two digits
        {32767 * 1000 + 999, {4, 6, 0, 7, 6, 0}},   // 9 h 06 min 07 s, the last whole second that fits
        {32768 * 1000, {4, 6, 0, 0, 0, 0}},         // the 16-bit seconds field overflows: 00
        {2147483647, {0, 0, 0, 0, 3, 9}},           // minutes overflow too: nothing out of range
        {-5, {0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shown(c.ms), c.digits) << c.ms;
}

TEST(TimeReadoutTest, PlayedLineForPositions)
{
    SeekBar bar;
    bar.playedWidth = 0;
    bar.ShowPosition(5000, 10000);
    EXPECT_DOUBLE_EQ(bar.playedWidth, 85.5);
    EXPECT_DOUBLE_EQ(bar.knobLeft, 13);  // the knob follows one call later
    bar.ShowPosition(5000, 10000);
    EXPECT_DOUBLE_EQ(bar.knobLeft, 13 + 85.5);
    // A file reporting too short a duration never pushes the knob off its bar.
    bar.ShowPosition(30000, 10000);
    bar.ShowPosition(30000, 10000);
    EXPECT_DOUBLE_EQ(bar.playedWidth, 171);
    EXPECT_LE(bar.knobLeft, bar.lineLeft + 171);
    // Nothing open: nothing moves.
    bar.ShowPosition(1000, 0);
    EXPECT_DOUBLE_EQ(bar.playedWidth, 171);
}

TEST(FormatIndicatorsTest, RateAndBitRateSprites)
{
    struct Case {
        const char* format;
        const char* rate;
        const char* kbps;
        int kbpsWidth;
    };
    const Case cases[] = {
        {"MPEG 1 Layer 3, 44,100 Hz, 128 kbps, Stereo", "44,100", "128", 12},
        {"mpeg 1 layer 3, 44,100 hz, 128 KbPs, stereo", "44,100", "128", 12},
        {"48,000 Hz, 320 kbps", "22,050", "NSTD", 16},
        {"PCM, 44,100 Hz, 16 bits, Stereo", "44,100", "NSTD", 16},
        {"22,050 Hz, 64 kbps", "22,050", "64", 9},
        {"80 kbps", "22,050", "80", 9},
        {"112 kbps", "22,050", "112", 12},
        {"192 kbps", "22,050", "192", 12},
        {"256 kbps", "22,050", "256", 12},
        {"44100 Hz, 64kbps", "22,050", "NSTD", 16},  // the texts must be as written
        {"", "22,050", "NSTD", 16},
    };
    for (const Case& c : cases) {
        const QString format = QString::fromLatin1(c.format);
        EXPECT_STREQ(RateIndicatorFor(format).reads, c.rate) << c.format;
        EXPECT_STREQ(KbpsIndicatorFor(format).reads, c.kbps) << c.format;
        EXPECT_EQ(KbpsIndicatorFor(format).width, c.kbpsWidth) << c.format;
    }
}

TEST(VolumeKnobTest, StartUpPressPlacesTheKnobAndGivesItsVolume)
{
    VolumeKnob knob = windowKnob();
    const std::optional<KnobMove> move = knob.Press(1, 640, 330);
    ASSERT_TRUE(move);
    EXPECT_EQ(move->left, 236);
    EXPECT_EQ(move->top, 183);
    EXPECT_EQ(move->volume, 33323);
    EXPECT_EQ(knob.RememberedLeft(), 236);
    EXPECT_EQ(knob.RememberedTop(), 183);
}

TEST(VolumeKnobTest, PressesOutsideTheTravelChangeNothing)
{
    const double c = 29.5 * 15;  // the dial's centre in twips
    struct Case {
        const char* what;
        int button;
        double x, y;
    };
    const Case cases[] = {
        {"right button", 2, 640, 330},
        {"the centre", 1, c, c},
        {"outside the inscribed circle", 1, 58 * 15, 2 * 15},
        {"lower-left quarter", 1, 20 * 15, 40 * 15},
        {"9 o'clock line, lower half", 1, c, 40 * 15},
        {"12 o'clock line", 1, c, 10 * 15},
    };
    for (const Case& k : cases) {
        VolumeKnob knob = windowKnob();
        EXPECT_FALSE(knob.Press(k.button, k.x, k.y)) << k.what;
        EXPECT_EQ(knob.RememberedLeft(), 0) << k.what;
    }
}

TEST(VolumeKnobTest, VolumeAlongTheTravel)
{
    // 9 o'clock end: m = 12, silent.
    EXPECT_EQ(windowKnob().Press(1, 5 * 15, 29 * 15)->volume, 0);
    // Just above 3 o'clock m = 47; just below it the lower quarter starts at 70.5.
    EXPECT_EQ(windowKnob().Press(1, 50 * 15, 29.4 * 15)->volume, 34804);
    EXPECT_EQ(windowKnob().Press(1, 50 * 15, 29.6 * 15)->volume, 52206);
    // Near 6 o'clock the volume rises towards, but stays below, 65535.
    const int32_t nearSix = windowKnob().Press(1, 30 * 15, 55 * 15)->volume;
    EXPECT_GT(nearSix, 60000);
    EXPECT_LT(nearSix, 65535);
}

TEST(VolumeKnobTest, JumpGuardRefusesAPressFarFromTheRememberedPlace)
{
    VolumeKnob knob = windowKnob();
    ASSERT_TRUE(knob.Press(1, 640, 330));  // knob at (236, 183)
    // The far left of the dial projects onto the 9 o'clock end, 27 pixels away.
    EXPECT_FALSE(knob.Press(1, 5 * 15, 25 * 15));
    EXPECT_EQ(knob.RememberedLeft(), 236);
    // Dragging along from the knob is accepted step by step.
    const std::optional<KnobMove> near = knob.Press(1, 45 * 15, 15 * 15);
    ASSERT_TRUE(near);
    EXPECT_LT(near->left, 236);
}

TEST(VolumeKnobTest, LightsAndPlayerVolumeAtTheThresholds)
{
    struct Case {
        int32_t volume;
        int lit;
        int32_t player;
    };
    const Case cases[] = {
        {0, 0, 0},          {9999, 0, 3333},    {10000, 0, 10000}, {10001, 1, 10001},
        {16383, 1, 16383},  {16384, 2, 16384},  {32767, 2, 32767}, {32768, 3, 32768},
        {33323, 3, 33323},  {49151, 3, 49151},  {49152, 4, 49152}, {65535, 4, 65535},
    };
    for (const Case& c : cases) {
        int lit = 0;
        for (double threshold : VolumeLightThresholds)
            lit += c.volume > threshold ? 1 : 0;
        EXPECT_EQ(lit, c.lit) << c.volume;
        EXPECT_EQ(PlayerVolumeFor(c.volume), c.player) << c.volume;
    }
}
