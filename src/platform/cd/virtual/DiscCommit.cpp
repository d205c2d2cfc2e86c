#include "DiscCommit.h"

#include "platform/files/LeftoverSweep.h"
#include "platform/files/OwnedTemporaries.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

void (*DiscFileStepHook)() = nullptr;

void DiscFileStep()
{
    if (DiscFileStepHook)
        DiscFileStepHook();
}

DiscFolderLock::DiscFolderLock(const QString& folder)
{
    fd_ = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ >= 0) {
        while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
        }
    }
}

DiscFolderLock::~DiscFolderLock()
{
    if (fd_ >= 0)
        ::close(fd_);
}

void CompleteDiscCommit(const QString& folder)
{
    const QDir dir(folder);
    const QString commit = dir.filePath(DiscCommitName());
    if (!QFileInfo(commit).isDir())
        return;
    const QDir staged(commit);
    if (QFileInfo::exists(staged.filePath(DiscEraseMark()))) {
        for (const QString& name : {DiscCueName(), DiscBinName()}) {
            if (QFile::remove(dir.filePath(name)))
                DiscFileStep();
        }
    }
    bool moved = true;
    // The order a commit moves the disc's files in.
    for (const QString& name : {DiscBinName(), DiscCueName(), DiscStateName()}) {
        const QString from = staged.filePath(name);
        if (!QFileInfo::exists(from))
            continue;
        // rename(2) replaces the old file in one step.
        if (RenameOverTarget(from, dir.filePath(name)))
            DiscFileStep();
        else
            moved = false;
    }
    // A file that did not move stays staged for the next look to move.
    if (moved) {
        RemoveOwnedFolder(folder, DiscCommitName());
        DiscFileStep();
    }
}

bool CommitStagedDisc(const QString& folder, const QString& staging, QString& error)
{
    DiscFolderLock lock(folder);
    CompleteDiscCommit(folder);
    const QString commit = QDir(folder).filePath(DiscCommitName());
    if (!RenameOverTarget(staging, commit)) {
        error = "Cannot put the disc in place in " + folder;
        return false;
    }
    DiscFileStep();
    CompleteDiscCommit(folder);
    return true;
}

void TidyDiscFolder(const QString& folder)
{
    DiscFolderLock lock(folder);
    CompleteDiscCommit(folder);
    RemoveDeadTemporaries(folder, SweepPlace::HoldsOurFolders);
}
