/*
 * Closes the descriptors that Descriptor and HeldFolder own, and matches a folder entry to an open
 * file by device and inode number. A moved-from HeldFolder keeps -1, so its destructor closes
 * nothing.
 */
#include "platform/files/FolderDescriptors.h"

#include <QFile>

#include <fcntl.h>
#include <unistd.h>
#include <utility>

Descriptor::~Descriptor()
{
    if (fd_ >= 0)
        ::close(fd_);
}

int OpenFolder(const QString& folder)
{
    return ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

bool SameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool NameHolds(int dirFd, const char* name, int fd)
{
    struct stat named {}, held {};
    // The name is looked up without following a link, so a link to the held file never counts as
    // holding it. If either stat fails, the result is false.
    return ::fstat(fd, &held) == 0 && ::fstatat(dirFd, name, &named, AT_SYMLINK_NOFOLLOW) == 0 && SameFile(named, held);
}

bool UnlinkIfHolds(int dirFd, const char* name, int fd)
{
    return NameHolds(dirFd, name, fd) && ::unlinkat(dirFd, name, 0) == 0;
}

HeldFolder::~HeldFolder()
{
    if (fd_ >= 0)
        ::close(fd_);
}

HeldFolder::HeldFolder(HeldFolder&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), path_(std::exchange(other.path_, QString()))
{
}

HeldFolder& HeldFolder::operator=(HeldFolder&& other) noexcept
{
    if (this != &other) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        path_ = std::exchange(other.path_, QString());
    }
    return *this;
}
