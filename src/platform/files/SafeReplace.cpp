#include "platform/files/SafeReplace.h"

#include "platform/files/FolderDescriptors.h"
#include "platform/files/NoReplaceRename.h"
#include "platform/files/OwnedTemporaries.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool WriteAll(int fd, const QByteArray& bytes)
{
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        left -= n;
    }
    return true;
}

// Fills the copy with bytes, gives it mode and flushes it.
bool FillCopy(const OwnedTemporary& copy, const QByteArray& bytes, const mode_t* mode)
{
    return WriteAll(copy.descriptor(), bytes) && (!mode || ::fchmod(copy.descriptor(), *mode & 07777) == 0)
        && ::fsync(copy.descriptor()) == 0;
}

}

bool ReplaceFileSafely(const QString& path, const QByteArray& bytes)
{
    const QFileInfo link(path);
    const QString target = link.isSymLink() ? link.symLinkTarget() : link.absoluteFilePath();
    const QFileInfo info(target);
    struct stat old {};
    const bool exists = ::stat(QFile::encodeName(target).constData(), &old) == 0;
    if (exists && (!S_ISREG(old.st_mode) || !info.isWritable()))
        return false;
    OwnedTemporary copy = OwnedTemporary::Beside(target, nullptr, 0666);
    if (!copy.isValid())
        return false;
    if (!FillCopy(copy, bytes, exists ? &old.st_mode : nullptr) || !copy.renameOver(target))
        return false;
    FlushFolder(info.absolutePath());
    return true;
}

bool CopyFileSafely(const QString& source, const QString& target)
{
    QFile in(source);
    struct stat from {};
    if (!in.open(QIODevice::ReadOnly) || ::fstat(in.handle(), &from) != 0 || !S_ISREG(from.st_mode))
        return false;
    const QByteArray bytes = in.readAll();
    if (in.error() != QFileDevice::NoError)
        return false;
    OwnedTemporary copy = OwnedTemporary::Beside(target, nullptr, 0600);
    if (!copy.isValid() || !FillCopy(copy, bytes, &from.st_mode))
        return false;
    // A target that appeared meanwhile stays as it is.
    if (!RenameWithoutReplacing(AT_FDCWD, QFile::encodeName(copy.path()).constData(), AT_FDCWD,
                                QFile::encodeName(target).constData()))
        return false;
    copy.release();
    FlushFolder(QFileInfo(target).absolutePath());
    return true;
}

void FlushFolder(const QString& folder)
{
    const Descriptor fd(OpenFolder(folder));
    if (fd.valid())
        ::fsync(fd.get());
}
