#pragma once
// Sizes and speeds of an audio CD write, kept apart from any recorder.
//
// Audio sectors hold kCdSectorBytes of 44,100 Hz 16-bit stereo PCM
// (CdDisc.h); a track is at least 300 sectors (4 s). Sizes are reported in
// bytes of 2,048-byte sectors, the unit the disc capacity is given in
// (359,849 sectors, about 702 MB, is an 80-minute CD).

#include "platform/cd/device/CdDisc.h"

#include <cstdint>
#include <vector>

namespace DiscLayout {
constexpr int ReportedSectorBytes = 2048;
constexpr int64_t MinTrackSectors = 300;
// The two-second pause before a track: before every track at track at once,
// once before the session otherwise.
constexpr int64_t PregapSectors = 150;
constexpr int64_t EightyMinuteSectors = 359849;
// One times CD speed in libburn's kilobytes (1,000 bytes) per second.
constexpr double SingleSpeedKBps = 176.4;

enum WriteMode { TrackAtOnce = 0, SessionAtOnce = 1, DiscAtOnce = 2 };

// Sectors of a track of pcmBytes bytes of CD audio.
int64_t TrackSectors(int64_t pcmBytes);
// Sectors the tracks take on the disc in writeMode (gaps included).
int64_t LayoutSectors(const std::vector<int64_t>& trackPcmBytes, int writeMode);

// The speed a recorder uses when asked for asked: the fastest of speeds not
// above it, else the slowest; 0 without a speed list.
int ChooseWriteSpeed(int asked, const std::vector<int>& speeds);
}
