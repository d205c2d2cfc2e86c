#pragma once
// The two file rules every folder follows: replace a file only through a
// complete temporary copy, and what counts as "a normal file".

#include <QByteArray>
#include <QString>
#include <QStringList>

// Writes bytes to a temporary file beside path and renames it over path only
// when the whole write succeeded. On failure the old file stays as it was and
// false is returned.
bool ReplaceFileSafely(const QString& path, const QByteArray& bytes);

// Removes the temporary copies that ReplaceFileSafely left beside each of
// paths when a save was killed before its rename ("<name>.XXXXXX", six
// letters or digits). Only for files no running process may be saving: the
// start-up calls it while it holds the single-instance lock. Returns how many
// were removed.
int RemoveStraySaveCopies(const QStringList& paths);

// A regular file (links followed) whose own name does not begin with ".".
// Folders never count.
bool IsNormalFile(const QString& path);
