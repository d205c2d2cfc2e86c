#pragma once
// The one way a file is replaced: its new bytes go to a marked copy of ours
// beside it (OwnedTemporaries.h), written, given its mode and flushed
// through the copy's descriptor, and renamed over it only when every byte
// went in and the copy's name still holds the copy; the folder is flushed
// after the rename, so that a power loss leaves the old file or the new.

#include <QByteArray>
#include <QString>

// Writes bytes beside path and renames them over it. A symbolic link at
// path is itself replaced (by a file of the new bytes), never followed into
// a file another user pointed it at; only a link of the user's own in a
// folder where no other user could have made or swapped it (a folder of the
// user's own that no one else can write, or a sticky folder) is followed,
// and the file it names is replaced. A new file gets the usual mode (0666
// less the umask), an existing one keeps its own. On failure (a short write,
// a full disk, a file that may not be written, a copy swapped while it was
// written) the old file stays as it was, no copy of ours is left and false
// is returned.
bool ReplaceFileSafely(const QString& path, const QByteArray& bytes);

// Copies source to target, which must not exist: the bytes go to a marked
// copy beside target that takes target's name only when whole (an existing
// target is never replaced). The copy keeps source's mode. False, with
// nothing left, on any failure.
bool CopyFileSafely(const QString& source, const QString& target);

// Flushes the folder's entries (after a rename that made a file current).
void FlushFolder(const QString& folder);
