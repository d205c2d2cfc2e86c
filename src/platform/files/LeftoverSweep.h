#pragma once
// The one way the program removes files: the sweep of killed jobs' leftovers
// and the removal of its own work folders. Removing is the most dangerous
// thing the program does, so every step holds to these rules:
// - the walk goes through directory descriptors (openat with O_NOFOLLOW and
//   O_DIRECTORY, fstatat without following links, unlinkat), never by a path
//   that could have changed since it was listed; a folder swapped for a link
//   is not entered;
// - only entries owned by our real user id go, at every level;
// - beside a user's files only regular files of the hidden copy form
//   (TemporaryNames.h) go; folders only where the program makes them (a
//   folder of ours that no other user can write) and only of the work
//   folder form;
// - a temporary goes only when its lock can be taken at once (its maker has
//   ended); a temporary bearing this process's id is never taken. On a file
//   system that takes no locks (ENOLCK, EOPNOTSUPP) nothing can be locked,
//   and so nothing is removed: a copy made there without its lock
//   (OwnedTemporaries.h) looks the same dead or alive, and stays;
// - a killed recording's copy with audio in it is kept as a whole file
//   under a name of its own, never removed (KilledRecordings.h).
// Safe on any thread: no shared state, no Qt object but strings.

#include <QByteArray>
#include <QString>

class HeldFolder;

enum class SweepPlace {
    BesideFiles,     // output, rip and program folders: hidden copies only
    HoldsOurFolders, // PrivateWorkFolder(), an image recorder's folder
};

// Removes the dead temporaries directly in folder. Returns how many went.
int RemoveDeadTemporaries(const QString& folder, SweepPlace place = SweepPlace::BesideFiles);
// The same in a folder held open (OpenPrivateWorkFolder()).
int RemoveDeadTemporaries(const HeldFolder& folder, SweepPlace place);

// Empties and removes the folder name inside parent (an image recorder's
// finished commit), entries of other users excepted (the folder then
// stays). No lock is asked for: the caller owns the folder.
bool RemoveOwnedFolder(const QString& parent, const QString& name);

// Empties the folder this process holds open at heldFd (a work folder it
// made) and removes its name in parent when the name still holds it.
bool RemoveHeldFolder(const QString& parent, const QString& name, int heldFd);

// Removes the regular file name in folder when it is ours and no process
// holds a lock on it (earlier versions' unmarked save copies).
bool RemoveUnlockedFile(const QString& folder, const QString& name);
