#pragma once
// What an image drive needs to know of a cue sheet before libcdio's BIN/CUE
// driver opens it: whether it keeps to what that driver reads as a disc, and
// our own test lines, which other readers take as comments.
//
// Limits (libcdio reads more, but not as a disc): one FILE, named like the
// cue with ".bin", of type BINARY (little-endian samples) or MOTOROLA
// (big-endian samples, which libcdio hands on unswapped); tracks of 2,352-byte sectors only (AUDIO, MODE1/2352,
// MODE2/2352). libcdio knows no sessions: "REM SESSION nn" lines start them.
//
// Test lines:
//   REM TUNEMILL DISCTYPE n              the disc type reported (0..8)
//   REM TUNEMILL MEDIA UNRECOGNIZED      a disc the drive cannot read
//   REM TUNEMILL BLANK                   a disc without a session
//   REM TUNEMILL SPEED n                 reads at n times real time
//   REM TUNEMILL BADSECTOR t s count     the first count reads of sector s of
//   REM TUNEMILL BADSECTOR t s ALWAYS    track t fail, or every read

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

struct CueBadSector {
    int track = 1;            // track number
    int32_t sector = 0;       // counted from the track's start
    int failures = 0;         // -1: every read fails
};

struct CueSheetFacts {
    QString binName;
    bool bigEndianBin = false;        // the FILE line says MOTOROLA
    std::vector<int> trackSessions;   // per TRACK line in order: its session, from 1
    std::vector<QString> trackModes;  // per TRACK line: "AUDIO", "MODE1/2352", ...
    int discType = 0;
    bool unrecognised = false;
    bool blank = false;
    double speed = 0;                 // 0: as fast as the file reads
    std::vector<CueBadSector> badSectors;
};

// The largest cue sheet an image drive reads.
constexpr int kMaxCueSheetBytes = 1 << 20;

// Checks text, the cue sheet of the file cueFileName (its name only, for the
// BIN name rule). Returns an error text, empty when the sheet passes.
QString CheckCueSheet(const QByteArray& text, const QString& cueFileName, CueSheetFacts& facts);
