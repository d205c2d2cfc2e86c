/*
 * Duplicates a held file's descriptor and readies it for rewriting from its start.
 */
#include "platform/files/OutputOpening.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

int OpenOutputForWriting(int heldFd)
{
    const int fd = ::fcntl(heldFd, F_DUPFD_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || (st.st_size > 0 && ::ftruncate(fd, 0) != 0)
        || ::lseek(fd, 0, SEEK_SET) != 0) {
        // A non-regular file, or a failed fstat (st stays zeroed), reports EINVAL. Otherwise the
        // failing call's errno is kept across close.
        const int error = S_ISREG(st.st_mode) ? errno : EINVAL;
        ::close(fd);
        errno = error;
        return -1;
    }
    return fd;
}
