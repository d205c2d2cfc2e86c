#pragma once
// Whether a folder takes a new file, asked the one way the converter and the
// ripper ask it: a probe file is created exclusively under the first free
// name of probeName(0), probeName(1), ... and removed again. A name already
// taken (a file of the user's) is passed over, never opened, truncated or
// removed; the probe goes through the folder's descriptor, and only when its
// name still holds the file made here.

#include <QString>

#include <functional>

// True when a probe file could be made in folder; false when the folder is
// missing, refuses a new file, or all attempts names are taken.
bool FolderTakesNewFile(const QString& folder, const std::function<QString(int attempt)>& probeName, int attempts);
