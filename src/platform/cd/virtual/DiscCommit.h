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
// Moving the files holds the folder's lock (DiscFolderLock), which readers
// take too: a reader in this process or another never sees a commit half
// done either.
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

// The folder's lock: flock on a file of our own in it, disc.lock (0600,
// opened without following a link, our owner checked), never on the folder
// itself, which anyone who may read it could lock. The kernel lets it go
// when a process dies. It is taken with LOCK_NB, tried again for at most
// waitMs (a commit holds it for a few renames), and never waited for longer.
// The recorder makes the file when missing; a reader (an image drive) only
// opens it, so that a user's folder of images gets no file of ours.
class DiscFolderLock {
public:
    enum class Side { Recorder, Reader };
    DiscFolderLock(const QString& folder, Side side, int waitMs);
    ~DiscFolderLock();
    DiscFolderLock(const DiscFolderLock&) = delete;
    DiscFolderLock& operator=(const DiscFolderLock&) = delete;

    bool held() const { return fd_ >= 0; }
    // Whether the folder may be worked on: the lock is held, or the folder
    // has none to take (a reader's folder without the file, a filesystem
    // without locks, a folder this user cannot write).
    bool mayGoOn() const { return held() || withoutLock_; }
    // Why not, for a refusal: another process kept the lock past the wait,
    // or the file cannot be ours (a link, another user's file).
    QString error() const { return error_; }

private:
    int fd_ = -1;
    bool withoutLock_ = false;
    QString error_;
};

// How long a look at the disc or a commit waits for the folder's lock.
constexpr int kDiscLockWaitMs = 1000;

// The recorder-busy lock: a lock file in the recorder's folder, the
// folder that holds the disc it guards, held with flock (the kernel lets it
// go when a process dies). The file stays; only the lock on it comes and goes.
class RecorderBusyLock {
public:
    explicit RecorderBusyLock(const QString& folder);
    ~RecorderBusyLock();
    RecorderBusyLock(const RecorderBusyLock&) = delete;
    RecorderBusyLock& operator=(const RecorderBusyLock&) = delete;

    // Whether this writer may go on: it holds the recorder, or the folder's
    // filesystem takes no locks. Else error() says why not: another write
    // holds it (takenByAnother), the lock file cannot be made in the folder,
    // or what stands at its name is not ours (a link, another user's file).
    bool mayGoOn() const { return fd_ >= 0 || withoutLock_; }
    bool takenByAnother() const { return takenByAnother_; }
    QString error() const { return error_; }

private:
    int fd_ = -1;
    bool withoutLock_ = false;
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
inline QString DiscLockName() { return DiscFileStem() + QStringLiteral(".lock"); }

// The disc as a write found it: which files it had, and each one's identity
// (inode, size, change and modification times), which any rewrite, rename
// or append changes.
struct DiscSnapshot {
    QByteArray files;
    bool operator==(const DiscSnapshot&) const = default;
};
// Under the folder's lock, after completing an interrupted commit (without
// the lock when another process keeps it: the commit then compares anew).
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
// removes the staging folders of writes whose process is gone. Only when the
// folder's lock can be had at once: a folder another process holds is left
// for the next tidy, so that the start-up's sweep and the close never wait.
void TidyDiscFolder(const QString& folder);
