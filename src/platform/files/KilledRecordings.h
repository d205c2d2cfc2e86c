#pragma once
// A recording's copy (OwnedTemporaries.h) holds the only take of something
// that cannot be made again: when its maker was killed, the sweep
// (LeftoverSweep.h) keeps what it holds instead of removing it. The copy is
// marked as a recording's through its descriptor (an extended attribute,
// "user.tunemill.recording"), so that the sweep tells it from a killed
// conversion's or rip's copy, whose input is still there. On a filesystem
// without extended attributes a recording's copy is unmarked and swept like
// any other.
//
// The sweep, holding a dead marked copy's lock, makes it a whole file: a
// WAV's RIFF and data sizes are set to the whole sample frames it holds (the
// encoder writes them only when it ends), other types (MP3, VOX, raw, G.726)
// are streams that play as they stand; it gets the mode a finished
// recording gets and takes the recording's own name when that name is free,
// else the first free "<name> (2).<ext>", "(3)", ... beside it. A copy with no
// audio in it is removed as any other.

#include <QByteArray>

// Marks the copy open at fd as a recording's; false where the filesystem
// keeps no mark.
bool MarkAsRecording(int fd);
// Takes the mark off before the copy takes its name.
void UnmarkRecording(int fd);
bool IsMarkedRecording(int fd);

// What the sweep does with the dead marked copy copyName in the folder open
// at dirFd, locked by the sweep at fd.
enum class KilledRecording {
    Kept,     // now a whole file under a name of its own
    Empty,    // nothing recorded: to be removed
    LeftAsIs, // no free name, or the copy could not be mended: it stays marked for the next sweep
};
KilledRecording KeepKilledRecording(int dirFd, const QByteArray& copyName, int fd);
