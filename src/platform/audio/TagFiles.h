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
// went in whole and the fields read back from it, and the copy's name still
// holds it (OwnedTemporaries.h). Otherwise false, and path keeps its bytes.
// The program's side alone (TagModule.cpp): the copy is made, given its
// mode and published there; the module fills it (WriteTaggedCopy).
bool SaveTagsAndCues(const QString& path, int tagVersion, const TagFieldValues& fields,
                     const std::vector<CuePoint>& cues);
// The module's side of SaveTagsAndCues: path's bytes with the fields and
// cues, written into copy (an empty copy held open) through its descriptor.
// True when every write went in whole and the fields read back.
bool WriteTaggedCopy(const QString& path, int copy, int tagVersion, const TagFieldValues& fields,
                     const std::vector<CuePoint>& cues);
// Writes fields straight into output, the descriptor of a new output that no
// one reads yet (held in its temporary, never reopened by a name), whose tag
// format the extension of formatName gives. Refused when the format takes no
// tags or TagLib refuses the file before writing; FileCut when a write did
// not all go in, the size does not add up or the fields do not read back.
TagSaveResult SaveTagsInto(int output, const QString& formatName, int tagVersion, const TagFieldValues& fields);
