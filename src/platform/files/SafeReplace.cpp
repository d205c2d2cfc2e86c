#include "platform/files/SafeReplace.h"

#include "platform/files/FolderDescriptors.h"
#include "platform/files/NoReplaceRename.h"
#include "platform/files/OwnedTemporaries.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// More links in a row than anyone makes by hand: the last one is replaced.
constexpr int kMostLinksFollowed = 8;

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

// Fills the copy with bytes, gives it its final mode and flushes it, all
// through its descriptor.
bool FillCopy(OwnedTemporary& copy, const QByteArray& bytes, mode_t mode)
{
    return WriteAll(copy.descriptor(), bytes) && copy.setMode(mode) && ::fsync(copy.descriptor()) == 0;
}

// Whether a save may follow the link name in the folder open at dir to the
// file it names: only a link of the user's own, in a folder where no other
// user could have put it or swapped it since (a folder of the user's own
// that no one else can write, or a sticky folder, where no one else can
// replace the user's link) — the kernel's rule for links in shared folders
// (fs.protected_symlinks). Gives the link's text, read from the very link
// whose owner was checked.
bool MayFollow(int dir, const QByteArray& name, QByteArray* text)
{
    const Descriptor link(::openat(dir, name.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    struct stat linkStat {}, folderStat {};
    if (!link.valid() || ::fstat(link.get(), &linkStat) != 0 || !S_ISLNK(linkStat.st_mode)
        || ::fstat(dir, &folderStat) != 0)
        return false;
    const bool othersWrite = (folderStat.st_mode & (S_IWGRP | S_IWOTH)) != 0;
    const bool folderIsOurs = folderStat.st_uid == ::getuid() && !othersWrite;
    const bool sticky = (folderStat.st_mode & S_ISVTX) != 0;
    if (linkStat.st_uid != ::getuid() || !(folderIsOurs || sticky))
        return false;
    char buffer[PATH_MAX];
    const ssize_t n = ::readlinkat(link.get(), "", buffer, sizeof buffer);
    if (n <= 0 || size_t(n) >= sizeof buffer)
        return false;
    *text = QByteArray(buffer, int(n));
    return true;
}

// The name a save to path replaces: path itself, or the file a link there
// names when the link may be followed (MayFollow); a link that may not is
// itself replaced.
QString SaveTarget(const QString& path)
{
    QString target = QFileInfo(path).absoluteFilePath();
    for (int hop = 0; hop < kMostLinksFollowed; ++hop) {
        const QFileInfo info(target);
        const Descriptor dir(OpenFolder(info.absolutePath()));
        const QByteArray name = QFile::encodeName(info.fileName());
        struct stat st {};
        QByteArray text;
        if (!dir.valid() || ::fstatat(dir.get(), name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0
            || !S_ISLNK(st.st_mode) || !MayFollow(dir.get(), name, &text))
            return target;
        target = QDir::cleanPath(QDir(info.absolutePath()).absoluteFilePath(QFile::decodeName(text)));
    }
    return target;
}

// Gives the complete copy target's name, which must not exist.
bool PublishAsNew(OwnedTemporary& copy, const QString& target)
{
    // RENAME_NOREPLACE: a target that appeared meanwhile stays as it is.
    if (!copy.nameHolds()
        || !RenameWithoutReplacing(copy.folderDescriptor(), copy.name().constData(), copy.folderDescriptor(),
                                   QFile::encodeName(QFileInfo(target).fileName()).constData()))
        return false;
    copy.release();
    return true;
}

}

bool ReplaceFileSafely(const QString& path, const QByteArray& bytes)
{
    const QString target = SaveTarget(path);
    const QFileInfo info(target);
    struct stat old {};
    const QByteArray name = QFile::encodeName(target);
    const bool exists = ::lstat(name.constData(), &old) == 0;
    // A link left here is replaced as a new file; a folder, a device or a
    // pipe is not ours to replace, nor a file the user may not write.
    const bool replacesFile = exists && S_ISREG(old.st_mode);
    if (exists && !S_ISLNK(old.st_mode) && (!replacesFile || ::access(name.constData(), W_OK) != 0))
        return false;
    OwnedTemporary copy = OwnedTemporary::Beside(target);
    if (!copy.isValid())
        return false;
    if (!FillCopy(copy, bytes, replacesFile ? old.st_mode : UsualNewFileMode()) || !copy.renameOver(target))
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
    OwnedTemporary copy = OwnedTemporary::Beside(target);
    if (!copy.isValid() || !FillCopy(copy, bytes, from.st_mode) || !PublishAsNew(copy, target))
        return false;
    FlushFolder(QFileInfo(target).absolutePath());
    return true;
}

void FlushFolder(const QString& folder)
{
    const Descriptor fd(OpenFolder(folder));
    if (fd.valid())
        ::fsync(fd.get());
}
