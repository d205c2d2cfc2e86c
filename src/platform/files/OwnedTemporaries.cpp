#include "platform/files/OwnedTemporaries.h"

#include "platform/files/FolderDescriptors.h"
#include "platform/files/LeftoverSweep.h"
#include "platform/files/OwnedTemporaryHook.h"
#include "platform/files/TemporaryNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

constexpr int kAttempts = 100;

std::atomic<CopyMadeHook> copyMadeHook{nullptr};

enum class NewLock {
    Held,      // locked, and the name still ours
    NoLocks,   // the file system takes no locks: used without one
    Taken,     // held by another (a sweep, or a process that opened it), or swept: another name
    Failed,    // errno says why
};

// Locks the new entry open at fd without waiting.
NewLock LockNew(int fd)
{
    int result = 0;
    while ((result = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    NewLock outcome = NewLock::Held;
    if (result != 0) {
        if (errno == EWOULDBLOCK)
            return NewLock::Taken;
        if (errno != ENOLCK && errno != EOPNOTSUPP)
            return NewLock::Failed;
        outcome = NewLock::NoLocks;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return NewLock::Failed;
    return st.st_nlink > 0 ? outcome : NewLock::Taken;
}

QString SystemText(const QString& what, const QString& folder, int error)
{
    return "Cannot create " + what + " in " + folder + ": " + QString::fromLocal8Bit(std::strerror(error));
}

}

void SetCopyMadeHook(CopyMadeHook hook)
{
    copyMadeHook.store(hook);
}

OwnedTemporary OwnedTemporary::Beside(const QString& target, QString* error)
{
    const QFileInfo info(target);
    const QString folder = info.absolutePath();
    OwnedTemporary made;
    const int dir = OpenFolder(folder);
    if (dir < 0) {
        if (error)
            *error = SystemText(QStringLiteral("a file"), folder, errno);
        return made;
    }
    int cause = EEXIST;
    for (int attempt = 0; attempt < kAttempts && !made.isValid(); ++attempt) {
        const QByteArray name = MarkedNameFor(QLatin1Char('.') + info.fileName());
        const int fd = ::openat(dir, name.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd < 0) {
            cause = errno;
            break;
        }
        const NewLock lock = LockNew(fd);
        if (lock == NewLock::Held || lock == NewLock::NoLocks) {
            made.fd_ = fd;
            made.dir_ = dir;
            made.name_ = name;
            made.locked_ = lock == NewLock::Held;
            made.path_ = folder + QLatin1Char('/') + QFile::decodeName(name);
            break;
        }
        cause = lock == NewLock::Failed ? errno : EEXIST;
        // Not ours to keep: the entry goes while its name still holds it.
        UnlinkIfHolds(dir, name.constData(), fd);
        ::close(fd);
        if (lock == NewLock::Failed)
            break;
    }
    if (!made.isValid()) {
        ::close(dir);
        if (error)
            *error = SystemText(QStringLiteral("a file"), folder, cause);
        return made;
    }
    if (const CopyMadeHook hook = copyMadeHook.load())
        hook(made.path_);
    return made;
}

OwnedTemporary::~OwnedTemporary()
{
    discard();
}

OwnedTemporary::OwnedTemporary(OwnedTemporary&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), dir_(std::exchange(other.dir_, -1)),
      path_(std::exchange(other.path_, QString())), name_(std::exchange(other.name_, QByteArray())),
      locked_(std::exchange(other.locked_, false))
{
}

OwnedTemporary& OwnedTemporary::operator=(OwnedTemporary&& other) noexcept
{
    if (this != &other) {
        discard();
        fd_ = std::exchange(other.fd_, -1);
        dir_ = std::exchange(other.dir_, -1);
        path_ = std::exchange(other.path_, QString());
        name_ = std::exchange(other.name_, QByteArray());
        locked_ = std::exchange(other.locked_, false);
    }
    return *this;
}

bool OwnedTemporary::setMode(mode_t mode)
{
    return isValid() && ::fchmod(fd_, mode & 07777) == 0;
}

bool OwnedTemporary::nameHolds() const
{
    return isValid() && NameHolds(dir_, name_.constData(), fd_);
}

bool OwnedTemporary::renameOver(const QString& target, QString* error)
{
    if (!isValid()) {
        if (error)
            *error = "Cannot replace " + target;
        return false;
    }
    // Between this look and the rename another user who can write the
    // folder could still swap the name; but such a user can as well rename
    // or remove the target itself there, and nothing was ever written
    // through the name: what they could publish is only what they could
    // have put there anyway.
    if (!nameHolds()) {
        if (error)
            *error = CopyTakenAwayText(target);
        discard();
        return false;
    }
    // The target's folder as its path names it now: the copy's own folder,
    // unless that was moved away meanwhile (the target is then not where
    // the copy is, and the save fails as for a folder gone).
    const QFileInfo info(target);
    const Descriptor targetDir(OpenFolder(info.absolutePath()));
    struct stat named {}, held {};
    if (!targetDir.valid() || ::fstat(targetDir.get(), &named) != 0 || ::fstat(dir_, &held) != 0
        || !SameFile(named, held)) {
        if (error)
            *error = "Cannot replace " + target + ": its folder was moved or replaced while it was written";
        return false;
    }
    if (::renameat(dir_, name_.constData(), targetDir.get(), QFile::encodeName(info.fileName()).constData()) != 0) {
        if (error)
            *error = "Cannot replace " + target + ": " + QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    release();
    return true;
}

void OwnedTemporary::release()
{
    if (fd_ >= 0)
        ::close(std::exchange(fd_, -1));
    if (dir_ >= 0)
        ::close(std::exchange(dir_, -1));
    path_.clear();
    name_.clear();
    locked_ = false;
}

void OwnedTemporary::discard()
{
    if (!isValid())
        return;
    UnlinkIfHolds(dir_, name_.constData(), fd_);
    release();
}

QString CopyTakenAwayText(const QString& target)
{
    return "Cannot save " + target
        + ": its copy in the folder was moved or replaced by someone else while it was written; the file was left as it was";
}

mode_t ModeForTarget(const QString& target, mode_t fresh)
{
    struct stat st {};
    if (::stat(QFile::encodeName(target).constData(), &st) == 0 && S_ISREG(st.st_mode))
        return st.st_mode & 07777;
    return fresh;
}

mode_t UsualNewFileMode()
{
    // The umask as the kernel shows it; umask(2) itself would change it for
    // every thread while it is read.
    mode_t mask = 022;
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("Umask:")) {
                bool ok = false;
                const uint value = line.mid(6).trimmed().toUInt(&ok, 8);
                if (ok)
                    mask = mode_t(value);
            }
    }
    return 0666 & ~mask;
}

OwnedWorkFolder::OwnedWorkFolder(const QString& parent, const QString& prefix)
{
    const Descriptor dir(OpenFolder(parent));
    if (!dir.valid()) {
        error_ = SystemText(QStringLiteral("a folder"), parent, errno);
        return;
    }
    make(dir.get(), QDir(parent).absolutePath(), prefix);
}

OwnedWorkFolder::OwnedWorkFolder(const HeldFolder& parent, const QString& prefix)
{
    if (!parent.isValid()) {
        error_ = SystemText(QStringLiteral("a folder"), parent.path(), ENOENT);
        return;
    }
    make(parent.descriptor(), parent.path(), prefix);
}

void OwnedWorkFolder::make(int dir, const QString& parentPath, const QString& prefix)
{
    for (int attempt = 0; attempt < kAttempts && fd_ < 0; ++attempt) {
        const QByteArray name = MarkedNameFor(prefix);
        if (::mkdirat(dir, name.constData(), 0700) != 0) {
            if (errno == EEXIST)
                continue;
            error_ = SystemText(QStringLiteral("a folder"), parentPath, errno);
            return;
        }
        const int fd = ::openat(dir, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            continue;  // the name was taken from us at once
        const NewLock lock = LockNew(fd);
        if (lock == NewLock::Held || lock == NewLock::NoLocks) {
            fd_ = fd;
            path_ = parentPath + QLatin1Char('/') + QFile::decodeName(name);
            return;
        }
        const int cause = errno;
        // The empty folder goes while its name still holds it.
        if (NameHolds(dir, name.constData(), fd))
            ::unlinkat(dir, name.constData(), AT_REMOVEDIR);
        ::close(fd);
        if (lock == NewLock::Failed) {
            error_ = SystemText(QStringLiteral("a folder"), parentPath, cause);
            return;
        }
    }
    if (fd_ < 0 && error_.isEmpty())
        error_ = SystemText(QStringLiteral("a folder"), parentPath, EEXIST);
}

OwnedWorkFolder::~OwnedWorkFolder()
{
    if (fd_ < 0)
        return;
    if (autoRemove_) {
        const QFileInfo info(path_);
        RemoveHeldFolder(info.absolutePath(), info.fileName(), fd_);
    }
    ::close(fd_);
}

int OwnedWorkFolder::createFile(const QString& name) const
{
    if (fd_ < 0) {
        errno = EBADF;
        return -1;
    }
    return ::openat(fd_, QFile::encodeName(name).constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
}

HeldFolder OpenPrivateWorkFolder()
{
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (cache.isEmpty() || !QDir().mkpath(cache))
        return {};
    // The cache folder is the user's to name (a link is followed); the
    // folder in it is opened without following one and checked on the very
    // descriptor that is handed back.
    const Descriptor parent(OpenFolder(cache));
    if (!parent.valid())
        return {};
    ::mkdirat(parent.get(), "tunemill", 0700);
    const int fd = ::openat(parent.get(), "tunemill", O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return {};
    struct stat st {};
    const bool ours = ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid()
        && ((st.st_mode & 077) == 0 || ::fchmod(fd, 0700) == 0);
    if (!ours) {
        ::close(fd);
        return {};
    }
    return HeldFolder(fd, QDir(cache).absolutePath() + QStringLiteral("/tunemill"));
}

QString PrivateWorkFolder()
{
    return OpenPrivateWorkFolder().path();
}

bool RenameOverTarget(const QString& temporary, const QString& target)
{
    return std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(target).constData()) == 0;
}
