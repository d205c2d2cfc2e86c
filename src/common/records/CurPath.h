#pragma once
// CurPath, the folder in which the file dialogs open, and its copy in Options.dat.

#include <QString>

// Empty at start; set by ShowFileDialog (a folder ending in "/", or the
// process's current folder) and by the playlist's add command.
extern QString CurPath;

// "GET" (exactly) loads CurPath from the LastFolder of Options.dat; any other
// mode stores CurPath there, changing no other field. Returns false when the
// file could not be written (CurPath then stays changed in memory only).
// GET on a missing file gives an empty CurPath and creates nothing.
bool SaveGetCurPath(const QString& mmod);
