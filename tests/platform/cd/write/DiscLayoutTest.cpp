/*
 * Table tests of the DiscLayout helpers: LayoutSectors turns track byte lengths and a write mode
 * into the sectors a disc needs, the eighty-minute constants are checked against a disc's usual
 * size, and ChooseWriteSpeed picks a drive speed from the asked value and the drive's list.
 */
#include "platform/cd/write/DiscLayout.h"

#include <gtest/gtest.h>

using namespace DiscLayout;

namespace {

// Ten seconds of 44100 Hz 16-bit stereo at 4 bytes a frame is 1,764,000 bytes, an exact multiple
// of the 2352-byte CD audio sector.
constexpr int64_t TenSeconds = 441000 * 4;  // 750 sectors exactly

TEST(DiscLayout, SectorsPerModeAsATable)
{
    struct Case {
        std::vector<int64_t> tracks;
        int mode;
        int64_t sectors;
    };
    // In TrackAtOnce every track carries its own 150-sector pregap, while SessionAtOnce and
    // DiscAtOnce put one before the first track only: two ten-second tracks make 1800 sectors
    // against 1650. An empty list gets no pregap at all, and an empty track is still padded to
    // 300.
    const Case cases[] = {
        {{}, TrackAtOnce, 0},
        {{}, DiscAtOnce, 0},
        {{TenSeconds}, TrackAtOnce, 150 + 750},
        {{TenSeconds, TenSeconds}, TrackAtOnce, 2 * (150 + 750)},
        {{TenSeconds, TenSeconds}, SessionAtOnce, 150 + 2 * 750},
        {{TenSeconds, TenSeconds}, DiscAtOnce, 150 + 2 * 750},
        // A part sector counts whole; a short track is padded to 300 sectors.
        {{TenSeconds + 1}, SessionAtOnce, 150 + 751},
        {{2352}, SessionAtOnce, 150 + 300},
        {{0, TenSeconds}, TrackAtOnce, 150 + 300 + 150 + 750},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LayoutSectors(c.tracks, c.mode), c.sectors) << c.tracks.size() << " tracks, mode " << c.mode;
}

TEST(DiscLayout, EightyMinutesAreAbout702Megabytes)
{
    // The product is divided by 1 MiB and must land within 0.1 of 702.8.
    EXPECT_NEAR(double(EightyMinuteSectors * ReportedSectorBytes) / (1024 * 1024), 702.8, 0.1);
}

TEST(DiscLayout, SpeedRuleOverSpeedLists)
{
    struct Case {
        int asked;
        std::vector<int> speeds;
        int chosen;
    };
    // Rule traced: an exact match wins; otherwise the fastest speed at or below the asked one; if
    // every speed is above it, the slowest; an empty list gives 0. The list's order never matters.
    const Case cases[] = {
        {16, {4, 8, 16, 24}, 16},   // supported: as asked
        {20, {4, 8, 16, 24}, 16},   // the fastest not above
        {64, {24, 4, 16, 8}, 24},   // unsorted list
        {2, {4, 8, 16}, 4},         // below all: the slowest
        {0, {8, 4}, 4},
        {16, {}, 0},                // no list
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChooseWriteSpeed(c.asked, c.speeds), c.chosen) << "asked " << c.asked;
}

}
