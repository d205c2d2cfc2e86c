#include "platform/ui/SingleInstance.h"

#include <QFile>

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

bool SingleInstanceLock::tryLock()
{
    if (fd_ >= 0)
        return true;
    const int fd = ::open(QFile::encodeName(path_).constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::getuid() || ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    fd_ = fd;
    return true;
}

void SingleInstanceLock::unlock()
{
    if (fd_ >= 0)
        ::close(std::exchange(fd_, -1));
}
