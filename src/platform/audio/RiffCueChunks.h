#pragma once
// Cue points of a WAV file: the "cue " chunk with the LIST/adtl chunk that
// names them ("labl" label, "note" note, "ltxt" length and text). Read and
// written here because libsndfile's cue calls carry no labels or texts.
// Every other chunk of the file is copied byte for byte.

#include <QIODevice>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

struct CuePoint {
    int32_t position = 0;  // sample frame
    int32_t length = 0;    // sample frames
    QString label;
    QString note;
    QString text;

    bool operator==(const CuePoint&) const = default;
};

// True when the device holds a RIFF WAVE file.
bool IsRiffWave(QIODevice& device);
// Where the data chunk of a RIFF WAVE file ends (at the end of the file at
// the latest); nothing when there is none, or when its size is 0 (the size
// writers leave while streaming: the data runs to the end of the file).
std::optional<qint64> RiffDataEnd(QIODevice& device);
// The cue points of a RIFF WAVE file (none when it has none); nothing when
// the device is not a RIFF WAVE file.
std::optional<std::vector<CuePoint>> ReadCuePoints(QIODevice& device);
// Copies the RIFF WAVE file in source to target with cues in place of its
// cue points (an empty list removes the chunks). False when source is not a
// RIFF WAVE file or a write fails.
bool WriteWithCuePoints(QIODevice& source, QIODevice& target, const std::vector<CuePoint>& cues);
