/*
 * Mounts a tmpfs of the given size on either a fresh temporary folder or one the caller names, and
 * unmounts it lazily on destruction. freeBytes() asks the mounted file system for its free room.
 * leaveFree() appends to a filler file until only the wanted room is left.
 */
#include "support/SmallDisk.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <sys/mount.h>
#include <sys/statvfs.h>

SmallDisk::SmallDisk(qint64 bytes) : ownFolder_(std::in_place)
{
    path_ = ownFolder_->path();
    if (ownFolder_->isValid())
        mount(bytes);
    else
        error_ = QStringLiteral("no folder for the disk");
}

SmallDisk::SmallDisk(const QString& folder, qint64 bytes) : path_(folder)
{
    QDir().mkpath(folder);
    mount(bytes);
}

void SmallDisk::mount(qint64 bytes)
{
    // mode=0700 limits the mount's root to its owner; nosuid and nodev disable set-id bits and
    // device files on it.
    const QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0700";
    mounted_ = ::mount("tunemill-test", QFile::encodeName(path_).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                       options.constData())
               == 0;
    if (!mounted_)
        error_ = QStringLiteral("no tmpfs could be mounted (%1): it needs root")
                     .arg(QString::fromLocal8Bit(std::strerror(errno)));
}

SmallDisk::~SmallDisk()
{
    // Detached, so that a file a failed test left open cannot keep the
    // folder mounted for the next test; an own folder is removed once it is
    // empty again.
    if (mounted_)
        ::umount2(QFile::encodeName(path_).constData(), MNT_DETACH);
}

qint64 SmallDisk::freeBytes() const
{
    struct statvfs st {};
    if (::statvfs(QFile::encodeName(path_).constData(), &st) != 0)
        return -1;
    // f_bavail counts blocks of f_frsize bytes, so 100 blocks of 4096 bytes give 409600.
    return qint64(st.f_bavail) * qint64(st.f_frsize);
}

bool SmallDisk::leaveFree(qint64 bytes)
{
    // If freeBytes() fails it returns -1, which makes fill negative and the call false. With
    // 409600 free and bytes 100000, it writes 309600 bytes in pieces of at most 65536.
    const qint64 fill = freeBytes() - bytes;
    if (!mounted_ || fill < 0)
        return false;
    QFile filler(file(fillerName()));
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    const QByteArray piece(64 * 1024, '\x55');
    for (qint64 left = fill; left > 0;) {
        const qint64 n = std::min<qint64>(left, piece.size());
        if (filler.write(piece.constData(), n) != n)
            return false;
        left -= n;
    }
    return filler.flush();
}
