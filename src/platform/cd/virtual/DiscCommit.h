#pragma once
// How an image recorder's folder (ImageRecorder.h) changes its disc in one
// step, so that after a kill at any moment the folder holds the old disc or
// the new one, whole, and every reader sees the same one.
//
// A write or an erase builds the new disc's files in a staging folder of its
// own (OwnedWorkFolder: "disc.tm<pid>-XXXXXX"). Renaming that
// folder to "disc.commit" is the one step that makes the new disc current;
// its files then move out into their places and the folder goes. An erase
// stages the blank disc.state and the mark "erase", which first removes the
// cue and the BIN. Whoever looks at the folder next, the recorder or an image
// drive reading its disc.cue, completes a commit a kill interrupted, so a
// half-moved commit is never read as a disc.
//
// Moving the files holds the folder's lock (flock on the folder itself, let
// go by the kernel when a process dies), which readers take too: a reader in
// this process never sees a commit half done either.
//
// Before the rename that makes the new disc current, its files and the
// staging folder are flushed to the disk, and the recorder's folder after
// it: a power loss leaves the old disc or the new one.
//
// A write or an erase keeps the recorder busy from its first look at the
// disc to its commit (RecorderBusyLock): a second writer, in this process or
// another, is refused meanwhile. The commit itself checks that the disc is
// still the one the write began on (DiscSnapshot), so that a writer that
// takes no lock cannot have a session lost under it either.

#include <QByteArray>
#include <QString>

class DiscFolderLock {
public:
    explicit DiscFolderLock(const QString& folder);
    ~DiscFolderLock();
    DiscFolderLock(const DiscFolderLock&) = delete;
    DiscFolderLock& operator=(const DiscFolderLock&) = delete;

private:
    int fd_ = -1;
};

// The recorder-busy lock: a lock file in the recorder's folder, the
// folder that holds the disc it guards, held with flock (the kernel lets it
// go when a process dies). The file stays; only the lock on it comes and goes.
class RecorderBusyLock {
public:
    explicit RecorderBusyLock(const QString& folder);
    ~RecorderBusyLock();
    RecorderBusyLock(const RecorderBusyLock&) = delete;
    RecorderBusyLock& operator=(const RecorderBusyLock&) = delete;

    // Whether this writer holds the recorder; else error() says why not:
    // another write holds it (takenByAnother), or the lock file cannot be
    // made in the folder.
    bool held() const { return fd_ >= 0; }
    bool takenByAnother() const { return takenByAnother_; }
    QString error() const { return error_; }

private:
    int fd_ = -1;
    bool takenByAnother_ = false;
    QString error_;
};

// The disc's files and folders, named for the one stem; the image drive
// finds the BIN by the cue's FILE line, the recorder by these names.
inline QString DiscFileStem() { return QStringLiteral("disc"); }
inline QString DiscCueName() { return DiscFileStem() + QStringLiteral(".cue"); }
inline QString DiscBinName() { return DiscFileStem() + QStringLiteral(".bin"); }
inline QString DiscStateName() { return DiscFileStem() + QStringLiteral(".state"); }
inline QString DiscCommitName() { return DiscFileStem() + QStringLiteral(".commit"); }
inline QString DiscEraseMark() { return QStringLiteral("erase"); }
inline QString RecorderLockName() { return QStringLiteral("recorder.lock"); }

// The disc as a write found it: which files it had, and each one's identity
// (inode, size, change and modification times), which any rewrite, rename
// or append changes.
struct DiscSnapshot {
    QByteArray files;
    bool operator==(const DiscSnapshot&) const = default;
};
// Under the folder's lock, after completing an interrupted commit.
DiscSnapshot SnapshotDisc(const QString& folder);

// Completes an interrupted commit in folder; the caller holds the lock.
void CompleteDiscCommit(const QString& folder);

// Makes the staged disc current: flushes the staged files to the disk, then,
// under the lock, completes any earlier commit, checks that the disc is
// still base, renames staging to disc.commit and moves its files into place.
// False with error when the disc changed meanwhile, a flush or the rename
// fails; the disc then stays as it is.
bool CommitStagedDisc(const QString& folder, const QString& staging, const DiscSnapshot& base, QString& error);

// Before a look at the folder or a write: completes an interrupted commit and
// removes the staging folders of writes whose process is gone.
void TidyDiscFolder(const QString& folder);
