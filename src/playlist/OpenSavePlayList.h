#pragma once
// Opening and saving the playlist: the default playlist Default.kvp in the
// program folder, or a file the user picks, in any of the four kinds.

#include "playlist/PlaylistRows.h"

#include <QString>

// Default.kvp in the program folder.
QString DefaultPlaylistPath();

// mmod "SAVE" saves the rows, any other text opens a playlist into them.
// useDefault works on Default.kvp (silently); otherwise the file dialog asks
// ("Open playlist" / "Save playlist") and a save reports "Saved successfully!"
// or "Failed to save playlist!". Opening a missing file or cancelling changes
// nothing.
void OpenSavePlayList(PlaylistRows& rows, const QString& mmod, bool useDefault);

// The routine of each kind, for a file already chosen. mmod "OPEN" reads
// (clear: replace the rows, else append), any other text writes every row.
// Reading shows the messages of refused files and saves the default playlist
// where the kind asks for it. Returns false only for a write that failed.
bool OpenSaveMyPlaylistKVP(PlaylistRows& rows, const QString& file, const QString& mmod, bool clear);
bool OpenSaveWinaimM3U(PlaylistRows& rows, const QString& file, const QString& mmod, bool clear);
bool OpenSaveWinaimPls(PlaylistRows& rows, const QString& file, const QString& mmod, bool clear);
bool OpenSaveMediaPlayerWAX(PlaylistRows& rows, const QString& file, const QString& mmod, bool clear);

// The routine of the file's kind by its ending (see PlaylistKindOf); false
// when the name is of none of the kinds. AddFiletoList hands playlist files
// here with "OPEN" and clear false.
bool OpenSavePlaylistFile(PlaylistRows& rows, const QString& file, const QString& mmod, bool clear);
