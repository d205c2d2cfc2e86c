#pragma once
// The rows the playlist files are read into and written from. The main
// window's list view implements it; MemoryPlaylistRows is a plain list.

#include "playlist/formats/PlaylistEntry.h"

class PlaylistRows {
public:
    virtual ~PlaylistRows() = default;

    virtual int rowCount() const = 0;
    // Row index (0-based) as the files store it: the title is the row text
    // after its number and full stop.
    virtual PlaylistEntry entry(int index) const = 0;

    virtual void clearRows() = 0;
    // Adds a row at the end, numbered rowCount() + 1, not bold, no sort key.
    virtual void appendRow(const PlaylistEntry& entry) = 0;
    // Adds the entries at the end as appendRow does, one after another; a
    // list view takes them in one update.
    virtual void appendRows(PlaylistEntries&& entries);
    // Adds an audio file that a playlist names without its facts, as if the
    // user had chosen it (AddFiletoList: probe, then a row or a message).
    virtual void addProbedFile(const QString& folder, const QString& fileName) = 0;
    // After a playlist was opened: recompute the totals, enable Play.
    virtual void playlistOpened() = 0;
    // Saves the rows as the default playlist, as a playlist read asks for.
    // By default written at once; the main window queues it behind its own
    // saves of that file, so an older list cannot land after it.
    virtual void saveAsDefault();
};
