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

// The disc's files and folders, named for the one stem; the image drive
// finds the BIN by the cue's FILE line, the recorder by these names.
inline QString DiscFileStem() { return QStringLiteral("disc"); }
inline QString DiscCueName() { return DiscFileStem() + QStringLiteral(".cue"); }
inline QString DiscBinName() { return DiscFileStem() + QStringLiteral(".bin"); }
inline QString DiscStateName() { return DiscFileStem() + QStringLiteral(".state"); }
inline QString DiscCommitName() { return DiscFileStem() + QStringLiteral(".commit"); }
inline QString DiscEraseMark() { return QStringLiteral("erase"); }

// Completes an interrupted commit in folder; the caller holds the lock.
void CompleteDiscCommit(const QString& folder);

// Makes the staged disc current: under the lock, completes any earlier
// commit, renames staging to disc.commit and moves its files into place.
// False with error when the rename fails; the old disc then stays.
bool CommitStagedDisc(const QString& folder, const QString& staging, QString& error);

// Before a look at the folder or a write: completes an interrupted commit and
// removes the staging folders of writes whose process is gone.
void TidyDiscFolder(const QString& folder);

// Called after each file operation of a write, an erase and a commit; the
// kill tests set it to end the process at a chosen step. Null otherwise.
extern void (*DiscFileStepHook)();
// Marks the end of one such operation.
void DiscFileStep();
