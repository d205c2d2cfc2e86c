#pragma once
// CUE/BIN images for the CD tests: each audio track holds MakeCounter frames
// whose count runs on across the disc (a sector lost or moved shows), or
// noise (every byte of a sample differs from the next: a swapped byte order
// shows); data tracks a byte pattern. Test lines (REM TUNEMILL ...) go in as
// given.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

struct TestCdTrack {
    int32_t sectors = 75;
    QString mode = QStringLiteral("AUDIO");   // or "MODE1/2352", "MODE2/2352"
    int session = 1;                          // a new number writes "REM SESSION nn"
    bool noise = false;                       // an audio track of noise
};

struct TestCdImage {
    std::vector<TestCdTrack> tracks;
    QStringList testLines;                    // written after the FILE line
    bool bigEndian = false;                   // a MOTOROLA BIN: samples stored big-endian
};

// Writes folder/name.cue and folder/name.bin; returns the cue's path.
QString WriteCdImage(const QString& folder, const QString& name, const TestCdImage& image);
// The bytes of track index (0-based over the whole disc), its samples
// little-endian (as a BINARY BIN holds them).
QByteArray TrackBytes(const TestCdImage& image, int index);
// A cue sheet of tracks in a BIN of binName: "FILE", "TRACK", "INDEX" lines.
QByteArray CueSheetText(const QString& binName, const TestCdImage& image);
// The PCM data of a 44-byte-header WAV file (empty if it is none).
QByteArray WavData(const QByteArray& wav);
// The bytes a grab of track gives when its sector dead never reads: cut
// short before it (action 0, STOP), with zeros in its place (1, SILENCE) or
// without it (2, CUT).
QByteArray TrackWithDeadSector(const QByteArray& track, int32_t dead, int action);
