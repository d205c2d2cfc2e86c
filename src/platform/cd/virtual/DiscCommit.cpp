#include "DiscCommit.h"

#include "DiscFileSteps.h"
#include "platform/files/DiskFlush.h"
#include "platform/files/LeftoverSweep.h"
#include "platform/files/OwnedTemporaries.h"
#include "platform/files/SystemErrorText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <thread>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

void (*DiscFileStepHook)() = nullptr;

void DiscFileStep()
{
    if (DiscFileStepHook)
        DiscFileStepHook();
}

namespace {

constexpr int kLockRetryMs = 10;

constexpr int kLockFileFlags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

// The lock file, opened without following a link: made 0600 on the
// recorder's side, only opened on a reader's. -1 with errno when there is
// none to open.
int OpenDiscLockFile(const QByteArray& path, DiscFolderLock::Side side)
{
    if (side == DiscFolderLock::Side::Recorder) {
        const int fd = ::open(path.constData(), O_RDWR | O_CREAT | kLockFileFlags, 0600);
        if (fd >= 0 || (errno != EACCES && errno != EROFS && errno != EPERM))
            return fd;
    }
    // A folder this user cannot write: a file made there earlier still locks.
    return ::open(path.constData(), O_RDONLY | kLockFileFlags);
}

// Why an open of the lock file that failed with ELOOP failed: a link
// stands in its place.
QString LinkInPlaceOf(const QString& file)
{
    return file + " is a link, not the lock file Tunemill makes: remove it";
}

// The opened lock file when it is our own plain file; else it is closed,
// error says so and -1 comes back.
int OwnLockFile(int fd, const QString& file, QString& error)
{
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::getuid())
        return fd;
    ::close(fd);
    error = file + " is not Tunemill's own lock file (another user's, or no plain file): remove it";
    return -1;
}

}

DiscFolderLock::DiscFolderLock(const QString& folder, Side side, int waitMs)
{
    const QString file = QDir(folder).filePath(DiscLockName());
    int fd = OpenDiscLockFile(QFile::encodeName(file), side);
    if (fd < 0) {
        if (errno == ELOOP)
            error_ = LinkInPlaceOf(file);
        else
            withoutLock_ = true;
        return;
    }
    if ((fd = OwnLockFile(fd, file, error_)) < 0)
        return;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            fd_ = fd;
            return;
        }
        if (errno == EINTR)
            continue;
        if (errno != EWOULDBLOCK) {
            // A filesystem without locks (ENOLCK, EOPNOTSUPP): nothing there
            // can be kept from another process, so the folder goes on without.
            ::close(fd);
            withoutLock_ = true;
            return;
        }
        if (std::chrono::steady_clock::now() >= deadline)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(kLockRetryMs));
    }
    ::close(fd);
    error_ = "Another program holds " + file;
}

DiscFolderLock::~DiscFolderLock()
{
    if (fd_ >= 0)
        ::close(fd_);
}

RecorderBusyLock::RecorderBusyLock(const QString& folder)
{
    const QString file = QDir(folder).filePath(RecorderLockName());
    int fd = ::open(QFile::encodeName(file).constData(), O_RDWR | O_CREAT | kLockFileFlags, 0600);
    if (fd < 0) {
        error_ = errno == ELOOP ? LinkInPlaceOf(file) : "Cannot write in " + folder + ": " + SystemErrorText(errno);
        return;
    }
    if ((fd = OwnLockFile(fd, file, error_)) < 0)
        return;
    int result = 0;
    while ((result = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (result == 0) {
        fd_ = fd;
        return;
    }
    takenByAnother_ = errno == EWOULDBLOCK;
    ::close(fd);
    if (takenByAnother_)
        error_ = "The recorder is busy with another write in " + folder;
    else
        // A filesystem without locks (ENOLCK, EOPNOTSUPP): no other process
        // can be kept out there, so the write goes on without the lock.
        withoutLock_ = true;
}

RecorderBusyLock::~RecorderBusyLock()
{
    if (fd_ >= 0)
        ::close(fd_);
}

namespace {

// The identity of the disc's files; the caller holds the folder's lock.
DiscSnapshot IdentityOfDisc(const QString& folder)
{
    DiscSnapshot snapshot;
    for (const QString& name : {DiscBinName(), DiscCueName(), DiscStateName()}) {
        struct stat st {};
        snapshot.files += name.toUtf8();
        if (::lstat(QFile::encodeName(QDir(folder).filePath(name)).constData(), &st) != 0) {
            snapshot.files += " -\n";
            continue;
        }
        for (const long long n : {(long long)st.st_ino, (long long)st.st_size, (long long)st.st_mtim.tv_sec,
                                  (long long)st.st_mtim.tv_nsec, (long long)st.st_ctim.tv_sec,
                                  (long long)st.st_ctim.tv_nsec})
            snapshot.files += ' ' + QByteArray::number(n);
        snapshot.files += '\n';
    }
    return snapshot;
}

// Flushes the staged files and then their folder to the disk.
bool FlushStaged(const QString& staging, QString& error)
{
    const QDir dir(staging);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden))
        if (!FlushToDisk(dir.filePath(name), &error))
            return false;
    return FlushToDisk(staging, &error);
}

}

DiscSnapshot SnapshotDisc(const QString& folder)
{
    const DiscFolderLock lock(folder, DiscFolderLock::Side::Recorder, kDiscLockWaitMs);
    if (lock.mayGoOn())
        CompleteDiscCommit(folder);
    return IdentityOfDisc(folder);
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
            if (RemoveUnlockedFile(folder, name))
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

bool CommitStagedDisc(const QString& folder, const QString& staging, const DiscSnapshot& base, QString& error)
{
    QString cause;
    if (!FlushStaged(staging, cause)) {
        error = "Cannot put the disc in place in " + folder + ": " + cause;
        return false;
    }
    const DiscFolderLock lock(folder, DiscFolderLock::Side::Recorder, kDiscLockWaitMs);
    if (!lock.mayGoOn()) {
        error = "Cannot put the disc in place in " + folder + ": " + lock.error();
        return false;
    }
    CompleteDiscCommit(folder);
    // A session written under this write by a writer that took no busy lock
    // would otherwise be lost without a word.
    if (IdentityOfDisc(folder) != base) {
        error = "The disc in " + folder + " changed during the write";
        return false;
    }
    const QString commit = QDir(folder).filePath(DiscCommitName());
    if (!RenameOverTarget(staging, commit)) {
        error = "Cannot put the disc in place in " + folder;
        return false;
    }
    DiscFileStep();
    // The rename, then the moves out of disc.commit, reach the disk; a
    // power loss between them leaves a commit the next look completes.
    FlushToDisk(folder);
    CompleteDiscCommit(folder);
    FlushToDisk(folder);
    return true;
}

void TidyDiscFolder(const QString& folder)
{
    const DiscFolderLock lock(folder, DiscFolderLock::Side::Recorder, 0);
    if (!lock.held())
        return;
    CompleteDiscCommit(folder);
    RemoveDeadTemporaries(folder, SweepPlace::HoldsOurFolders);
}
