#pragma once
// The two file rules every folder follows: replace a file only through a
// complete temporary copy, and what counts as "a normal file".

#include <QByteArray>
#include <QString>

// Writes bytes to a temporary file beside path and renames it over path only
// when the whole write succeeded. On failure the old file stays as it was and
// false is returned.
bool ReplaceFileSafely(const QString& path, const QByteArray& bytes);

// A regular file (links followed) whose own name does not begin with ".".
// Folders never count.
bool IsNormalFile(const QString& path);
