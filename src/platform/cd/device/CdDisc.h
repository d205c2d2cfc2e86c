#pragma once
// What a drive reports about the disc in it: the medium, its sessions and
// their tracks. Filled by a CdDrive (CdDrive.h) and read by the grabber and
// the writer. Sector numbers are LSNs (0 = the first sector after the 2 s
// lead-in); lengths count 2,352-byte sectors.

#include <QString>

#include <cstdint>
#include <vector>

// CD audio: 16-bit stereo at 44,100 Hz, 2,352 bytes a sector.
constexpr int kCdSampleRate = 44100;
constexpr int kCdChannels = 2;
constexpr int kCdSectorBytes = 2352;
constexpr int kCdSectorsPerSecond = 75;
// FreeDB offsets count from the start of the lead-in, 150 sectors before LSN 0.
constexpr int kCdLeadInSectors = 150;

enum class CdMedia { None = 0, Disc = 1, Unrecognised = 2 };

// Track types as the ripper shows them.
enum class CdTrackType {
    Audio = 1,
    Mode1 = 2,
    Mode2 = 3,
    Mode2Form1 = 4,
    Mode2Form2 = 5,
};

struct CdTrack {
    int number = 1;          // the track number on the disc (1..99)
    int32_t firstSector = 0; // LSN
    int32_t sectors = 0;
    CdTrackType type = CdTrackType::Audio;
};

struct CdSession {
    std::vector<CdTrack> tracks;
};

struct CdDisc {
    CdMedia media = CdMedia::None;
    int discType = 0;        // 0 CD-ROM, 1 CD-R, 2 CD-RW, 3..8 DVD kinds
    std::vector<CdSession> sessions;
    int32_t leadOut = 0;     // LSN of the lead-out of the last session

    // Every track of every session, in disc order.
    std::vector<CdTrack> allTracks() const;
};

// Bytes of user data in one sector of a track of this type: 2,352 for audio,
// 2,048 for Mode 1 and Mode 2 Form 1, 2,336 for Mode 2, 2,324 for Form 2.
int CdBytesPerSector(CdTrackType type);

// A length of sectors as minutes, seconds and truncated thousandths
// (18,544 sectors: 4, 7, 253).
struct CdTrackLength {
    int minutes = 0;
    int seconds = 0;
    int thousandths = 0;
};
CdTrackLength LengthOfSectors(int32_t sectors);
