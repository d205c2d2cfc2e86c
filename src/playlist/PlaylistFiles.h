#pragma once
// Playlist files on disk: which kind a name is, reading one (with the
// playlists it names) into the items to add, writing rows into one.

#include "playlist/formats/PlaylistEntry.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

enum class PlaylistKind { None, Kvp, M3u, Pls, Asx };

// By the last four characters of the name, in any letter case: ".kvp",
// ".m3u", ".pls", and ".asx", ".wax", ".wvx" for ASX.
PlaylistKind PlaylistKindOf(const QString& fileName);

struct PlaylistReading {
    // What the reading adds, in file order: finished rows, and audio files to
    // add through the probe (an ASX entry without all of its facts), which
    // hold only their folder and file name.
    PlaylistEntries entries;
    // The places in entries of the files to probe, in ascending order.
    QList<qsizetype> probes;
    // Entries the file itself lists, also those whose file is missing: rows
    // that are to be replaced are cleared once this is above 0.
    int entriesRead = 0;
    // Messages of refused files (the file itself or one it names), each shown
    // with the exclamation icon.
    QStringList refusals;
    // Whether the default playlist is saved after this reading.
    bool savesDefault = false;
};

// Opening a .kvp of an older build rewrites it in the current layout when
// the user opened it; a .kvp that another playlist names is converted in
// memory only.
enum class KvpConversion { OnDisk, InMemory };

// Reads a playlist file as the given kind. Playlists named by an ASX entry
// are read too, each file at most once per reading, so a playlist naming
// itself or a cycle of playlists ends. An unreadable file yields nothing.
PlaylistReading ReadPlaylistFile(const QString& path, PlaylistKind kind, KvpConversion conversion);

// Writes entries as the given kind through a complete temporary file; false
// when the kind is None or the write failed (the old file is then kept).
bool WritePlaylistFile(const QString& path, PlaylistKind kind, const PlaylistEntries& entries);

// The row of an entry named by a text playlist, without probing the audio
// file; nothing when no normal file of that name exists. sizeBytes 0 takes
// the file's own length.
std::optional<PlaylistEntry> AddFiletoListfromList(const QString& sPath, const QString& sFile,
                                                   const QString& title, qint32 ser, qint64 fLong);
