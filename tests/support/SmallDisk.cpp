#include "support/SmallDisk.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>

#include <sys/mount.h>

SmallDisk::SmallDisk(const QString& folder, int64_t bytes) : folder_(folder)
{
    QDir().mkpath(folder);
    const QByteArray options = "size=" + QByteArray::number(qlonglong(bytes)) + ",mode=0700";
    if (::mount("tunemill-test", QFile::encodeName(folder).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                options.constData())
        == 0)
        mounted_ = true;
    else
        error_ = QStringLiteral("no tmpfs could be mounted (%1): it needs root").arg(QString::fromLocal8Bit(std::strerror(errno)));
}

SmallDisk::~SmallDisk()
{
    // Detached, so that a file still open somewhere cannot keep the folder
    // mounted for the next test.
    if (mounted_)
        ::umount2(QFile::encodeName(folder_).constData(), MNT_DETACH);
}
