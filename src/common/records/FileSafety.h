#pragma once
// What counts as "a normal file", and the start-up's removal of the save
// copies earlier versions left. Files are replaced through
// platform/files/SafeReplace.h.

#include <QString>
#include <QStringList>

class QFileInfo;

// Removes the unmarked save copies that earlier versions left beside each of
// paths when a save was killed before its rename ("<name>.XXXXXX", six
// letters or digits), through the one sweep's removal (LeftoverSweep.h).
// Only for files no running process may be saving: the start-up calls it
// while it holds the single-instance lock. Returns how many were removed.
int RemoveStraySaveCopies(const QStringList& paths);

// A regular file (links followed) whose own name does not begin with ".".
// Folders never count.
bool IsNormalFile(const QString& path);
// The same of a file already looked at, without a second look at the disk.
bool IsNormalFile(const QFileInfo& info);
