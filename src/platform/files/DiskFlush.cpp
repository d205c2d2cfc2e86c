#include "DiskFlush.h"

#include "SystemErrorText.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

bool FlushToDisk(const QString& path, QString* error)
{
    // Read-only is enough for fsync, and the one way to open a folder.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    bool ok = fd >= 0;
    int cause = errno;
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        cause = errno;
    }
    if (fd >= 0)
        ::close(fd);
    if (!ok && error)
        *error = SystemErrorText(cause);
    return ok;
}
