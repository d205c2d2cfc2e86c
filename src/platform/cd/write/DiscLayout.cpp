/*
 * Pure sector and speed arithmetic for an audio CD layout, independent of any recorder.
 */
#include "DiscLayout.h"

#include <algorithm>

namespace DiscLayout {

int64_t TrackSectors(int64_t pcmBytes)
{
    // Rounds up to whole sectors and treats negative byte counts as 0. An empty or very short
    // track still gets MinTrackSectors.
    const int64_t sectors = (std::max<int64_t>(pcmBytes, 0) + kCdSectorBytes - 1) / kCdSectorBytes;
    return std::max(sectors, MinTrackSectors);
}

int64_t LayoutSectors(const std::vector<int64_t>& trackPcmBytes, int writeMode)
{
    if (trackPcmBytes.empty())
        return 0;
    int64_t total = 0;
    for (int64_t bytes : trackPcmBytes)
        total += TrackSectors(bytes) + (writeMode == TrackAtOnce ? PregapSectors : 0);
    // Example: two tracks of 1,000 sectors each take 2 × (1,000 + 150) = 2,300 sectors at track at
    // once, and 2,000 + 150 = 2,150 in the other modes.
    return writeMode == TrackAtOnce ? total : total + PregapSectors;
}

int ChooseWriteSpeed(int asked, const std::vector<int>& speeds)
{
    if (speeds.empty())
        return 0;
    int best = 0;
    for (int s : speeds)
        if (s <= asked && s > best)
            best = s;
    // Asked 20 with speeds {4, 16, 24}, the result is 16. Asked 2, no speed fits, so the result is
    // the slowest, 4.
    return best > 0 ? best : *std::min_element(speeds.begin(), speeds.end());
}

}
