/*
 * Probes a folder by exclusively creating a file under the first free candidate name, then
 * removing it again.
 */
#include "platform/files/FolderProbe.h"

#include "platform/files/FolderDescriptors.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool FolderTakesNewFile(const QString& folder, const std::function<QString(int attempt)>& probeName, int attempts)
{
    const Descriptor folderFd(OpenFolder(folder));
    const int dir = folderFd.get();
    if (dir < 0)
        return false;
    bool made = false;
    for (int attempt = 0; attempt < attempts && !made; ++attempt) {
        const QByteArray name = QFile::encodeName(probeName(attempt));
        const int fd = ::openat(dir, name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            // A taken name moves on to the next attempt. With attempts at zero or less, nothing is
            // tried and the result is false.
            if (errno == EEXIST)
                continue;
            break;  // refused for another reason than a name taken
        }
        made = true;
        // The result stays true even if this removal fails.
        UnlinkIfHolds(dir, name.constData(), fd);
        ::close(fd);
    }
    return made;
}
