#include "support/SmallDisk.h"

#include <QByteArray>
#include <QFile>

#include <sys/mount.h>
#include <sys/statvfs.h>

SmallDisk::SmallDisk(qint64 bytes)
{
    if (!folder_.isValid())
        return;
    const QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0700";
    mounted_ = ::mount("tmpfs", QFile::encodeName(folder_.path()).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                       options.constData())
               == 0;
}

SmallDisk::~SmallDisk()
{
    // Detached, so that a file a failed test left open cannot keep the
    // mount; the folder is removed once it is empty again.
    if (mounted_)
        ::umount2(QFile::encodeName(folder_.path()).constData(), MNT_DETACH);
}

qint64 SmallDisk::freeBytes() const
{
    struct statvfs st {};
    if (::statvfs(QFile::encodeName(folder_.path()).constData(), &st) != 0)
        return -1;
    return qint64(st.f_bavail) * qint64(st.f_frsize);
}

bool SmallDisk::leaveFree(qint64 bytes)
{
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
