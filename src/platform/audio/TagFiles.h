#pragma once
// Reading and writing the tag fields of AudioInformation2 with TagLib, one
// place for the mapping of each format's tags onto the fields.

#include "platform/audio/RiffCueChunks.h"
#include "platform/audio/TagSaveResult.h"

#include <QIODevice>
#include <QString>

#include <optional>
#include <vector>

// A field holds a value when the file has it (reading) or when it is to be
// written (saving).
struct TagFieldValues {
    std::optional<QString> title, artist, album, genre, copyright, comment, composer, url,
        encodedBy, originalArtist;
    std::optional<int> year, track;
};

// tagVersion: 1 ID3v1, 2 ID3v2, 0 ID3v2 when the file has it, else ID3v1
// (only MPEG audio files carry both).
TagFieldValues ReadTagFields(const QString& path, int tagVersion);
// The same, read through file, an open read-only device of the file at path
// (whose extension gives the tag format); the device's position is moved.
TagFieldValues ReadTagFields(QIODevice& file, const QString& path, int tagVersion);
// Writes fields (and, in WAV files, cues) into a temporary copy of path and
// renames it over path when all went well: when every write into the copy
// went in whole and the fields read back from it. Otherwise false, and path
// keeps its bytes.
bool SaveTagsAndCues(const QString& path, int tagVersion, const TagFieldValues& fields,
                     const std::vector<CuePoint>& cues);
// Writes fields straight into path, a new output that no one reads yet and
// whose tag format the extension of formatName gives (path itself may be a
// temporary name). Refused when the format takes no tags or TagLib refuses
// the file before writing; FileCut when a write did not all go in, the
// size does not add up or the fields do not read back.
TagSaveResult SaveTagsInto(const QString& path, const QString& formatName, int tagVersion,
                           const TagFieldValues& fields);
