/*
 * Holds an exclusive, non-blocking flock on the lock file through an open descriptor; closing it
 * in unlock gives the lock up. tryLock first checks that the opened file is a regular file of this
 * user. After a false return it leaves anotherRuns_ or problem_ for the caller, and after success
 * withoutLock_ tells whether the file system took the lock.
 */
#include "platform/ui/SingleInstance.h"

#include "platform/files/SystemErrorText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

SingleInstanceLock::SingleInstanceLock(QString lockPath) : path_(std::move(lockPath)) {}

SingleInstanceLock::~SingleInstanceLock()
{
    unlock();
}

// Always false, so a failing step can return refuse(...) directly.
bool SingleInstanceLock::refuse(const QString& why)
{
    problem_ = "Tunemill cannot use its lock file " + QDir::toNativeSeparators(path_) + ": " + why;
    return false;
}

bool SingleInstanceLock::tryLock()
{
    // A repeated call while the lock is held keeps the state of the first call.
    if (fd_ >= 0)
        return true;
    anotherRuns_ = false;
    withoutLock_ = false;
    problem_.clear();
    const QString folder = QDir::toNativeSeparators(QFileInfo(path_).absolutePath());
    // O_NONBLOCK: a pipe planted in the file's place does not hang the start.
    const int fd = ::open(QFile::encodeName(path_).constData(),
                          O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600);
    if (fd < 0) {
        const int cause = errno;
        // O_NOFOLLOW makes the open fail with ELOOP when the file is a symbolic link.
        if (cause == ELOOP)
            return refuse("it is a symbolic link. Remove the link and start Tunemill again.");
        if (cause == EACCES || cause == EPERM || cause == EROFS)
            return refuse("the folder " + folder + " cannot be written by you (" + SystemErrorText(cause)
                          + "). Tunemill keeps its settings there and needs to write in it.");
        return refuse(SystemErrorText(cause) + ".");
    }
    struct stat st {};
    // fstat checks the file actually opened, so a swap of the path after the open does not matter.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return refuse("it is not a regular file. Remove it and start Tunemill again.");
    }
    if (st.st_uid != ::getuid()) {
        ::close(fd);
        return refuse(QStringLiteral("it belongs to another user (user id %1), perhaps from a start as that user. "
                                     "Remove it and start Tunemill again.")
                          .arg(st.st_uid));
    }
    int result = 0;
    // Retries only when a signal interrupts the call.
    while ((result = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (result != 0 && errno == EWOULDBLOCK) {
        ::close(fd);
        anotherRuns_ = true;
        return false;
    }
    // ENOLCK and EOPNOTSUPP pass here and run without the lock.
    if (result != 0 && errno != ENOLCK && errno != EOPNOTSUPP) {
        const int cause = errno;
        ::close(fd);
        return refuse(SystemErrorText(cause) + ".");
    }
    // Locked, or on a file system that takes no locks: run without one.
    withoutLock_ = result != 0;
    fd_ = fd;
    return true;
}

void SingleInstanceLock::unlock()
{
    // fd_ becomes -1 before the close, so a second unlock or the destructor does nothing.
    if (fd_ >= 0)
        ::close(std::exchange(fd_, -1));
    withoutLock_ = false;
}
