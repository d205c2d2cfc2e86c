/*
 * Helpers on the disc description: all tracks in one list, user bytes per sector by track type,
 * and sector counts as a clock length.
 */
#include "CdDisc.h"

std::vector<CdTrack> CdDisc::allTracks() const
{
    std::vector<CdTrack> tracks;
    for (const CdSession& session : sessions)
        tracks.insert(tracks.end(), session.tracks.begin(), session.tracks.end());
    return tracks;
}

int CdBytesPerSector(CdTrackType type)
{
    switch (type) {
    case CdTrackType::Audio: return kCdSectorBytes;
    case CdTrackType::Mode1: return 2048;
    case CdTrackType::Mode2: return 2336;
    case CdTrackType::Mode2Form1: return 2048;
    case CdTrackType::Mode2Form2: return 2324;
    }
    // Reached only for a value outside the enum, which is treated as audio.
    return kCdSectorBytes;
}

CdTrackLength LengthOfSectors(int32_t sectors)
{
    const int32_t whole = sectors / kCdSectorsPerSecond;
    const int32_t rest = sectors % kCdSectorsPerSecond;
    // At 75 sectors a second, 4,530 sectors give 60 whole seconds and 30 over: 1 minute, 0
    // seconds, 400 thousandths.
    return {whole / 60, whole % 60, rest * 1000 / kCdSectorsPerSecond};
}
