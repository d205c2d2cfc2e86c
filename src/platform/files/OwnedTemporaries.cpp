#include "OwnedTemporaries.h"

#include "platform/files/FolderDescriptors.h"
#include "platform/files/LeftoverSweep.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

constexpr qsizetype kNameBytes = 255;
constexpr int kAttempts = 100;

// ".tm<pid>-" and six letters or digits end both forms.
const QRegularExpression& MarkedName()
{
    static const QRegularExpression pattern(QStringLiteral("^(.+)\\.tm([1-9][0-9]{0,9})-[A-Za-z0-9]{6}$"));
    return pattern;
}

QString RandomMark()
{
    static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString mark = QStringLiteral(".tm%1-").arg(qint64(::getpid()));
    for (int i = 0; i < 6; ++i)
        mark += QLatin1Char(kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters - 1))]);
    return mark;
}

// name + a fresh mark, name shortened (whole characters) to fit a file name.
QByteArray MarkedNameFor(QString name)
{
    const QString mark = RandomMark();
    while (!name.isEmpty() && QFile::encodeName(name + mark).size() > kNameBytes)
        name.chop(name.size() >= 2 && name.back().isLowSurrogate() ? 2 : 1);
    return QFile::encodeName(name + mark);
}

// Locks the new entry open at fd; false when a sweep took its name before
// the lock was ours (the entry is then gone and another name is tried).
bool LockNew(int fd)
{
    while (::flock(fd, LOCK_EX) != 0)
        if (errno != EINTR)
            return false;
    struct stat st {};
    return ::fstat(fd, &st) == 0 && st.st_nlink > 0;
}

QString SystemText(const QString& what, const QString& folder)
{
    return "Cannot create " + what + " in " + folder + ": " + QString::fromLocal8Bit(std::strerror(errno));
}

}

qint64 OwnerOfTemporary(const QString& fileName)
{
    const QRegularExpressionMatch match = MarkedName().match(fileName);
    return match.hasMatch() ? match.captured(2).toLongLong() : 0;
}

bool IsTemporaryCopyName(const QString& fileName)
{
    return fileName.startsWith(QLatin1Char('.')) && OwnerOfTemporary(fileName) != 0;
}

bool IsWorkFolderName(const QString& fileName)
{
    return !fileName.startsWith(QLatin1Char('.')) && OwnerOfTemporary(fileName) != 0;
}

OwnedTemporary OwnedTemporary::Beside(const QString& target, QString* error, mode_t mode)
{
    const QFileInfo info(target);
    const QString folder = info.absolutePath();
    OwnedTemporary made;
    const int dir = OpenFolder(folder);
    if (dir < 0) {
        if (error)
            *error = SystemText(QStringLiteral("a file"), folder);
        return made;
    }
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const QByteArray name = MarkedNameFor(QLatin1Char('.') + info.fileName());
        const int fd = ::openat(dir, name.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd < 0)
            break;
        if (LockNew(fd)) {
            made.fd_ = fd;
            made.path_ = folder + QLatin1Char('/') + QFile::decodeName(name);
            break;
        }
        ::close(fd);
    }
    if (!made.isValid() && error)
        *error = SystemText(QStringLiteral("a file"), folder);
    ::close(dir);
    return made;
}

OwnedTemporary::~OwnedTemporary()
{
    discard();
}

OwnedTemporary::OwnedTemporary(OwnedTemporary&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), path_(std::exchange(other.path_, QString()))
{
}

OwnedTemporary& OwnedTemporary::operator=(OwnedTemporary&& other) noexcept
{
    if (this != &other) {
        discard();
        fd_ = std::exchange(other.fd_, -1);
        path_ = std::exchange(other.path_, QString());
    }
    return *this;
}

bool OwnedTemporary::renameOver(const QString& target)
{
    if (!isValid() || !RenameOverTarget(path_, target))
        return false;
    release();
    return true;
}

void OwnedTemporary::release()
{
    if (isValid())
        ::close(std::exchange(fd_, -1));
    path_.clear();
}

void OwnedTemporary::discard()
{
    if (!isValid())
        return;
    const QFileInfo info(path_);
    const Descriptor dir(OpenFolder(info.absolutePath()));
    if (dir.valid())
        UnlinkIfHolds(dir.get(), QFile::encodeName(info.fileName()).constData(), fd_);
    release();
}

OwnedWorkFolder::OwnedWorkFolder(const QString& parent, const QString& prefix)
{
    const int dir = OpenFolder(parent);
    if (dir < 0) {
        error_ = SystemText(QStringLiteral("a folder"), parent);
        return;
    }
    for (int attempt = 0; attempt < kAttempts && fd_ < 0; ++attempt) {
        const QByteArray name = MarkedNameFor(prefix);
        if (::mkdirat(dir, name.constData(), 0700) != 0) {
            if (errno == EEXIST)
                continue;
            error_ = SystemText(QStringLiteral("a folder"), parent);
            break;
        }
        const int fd = ::openat(dir, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd >= 0 && LockNew(fd)) {
            fd_ = fd;
            path_ = QDir(parent).absolutePath() + QLatin1Char('/') + QFile::decodeName(name);
        } else if (fd >= 0) {
            ::close(fd);
        }
    }
    ::close(dir);
}

OwnedWorkFolder::~OwnedWorkFolder()
{
    if (fd_ < 0)
        return;
    if (autoRemove_) {
        const QFileInfo info(path_);
        RemoveHeldFolder(info.absolutePath(), info.fileName(), fd_);
    }
    ::close(fd_);
}

QString PrivateWorkFolder()
{
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (cache.isEmpty() || !QDir().mkpath(cache))
        return {};
    const QString folder = cache + QStringLiteral("/tunemill");
    const QByteArray path = QFile::encodeName(folder);
    ::mkdir(path.constData(), 0700);
    const int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return {};
    struct stat st {};
    const bool ours = ::fstat(fd, &st) == 0 && st.st_uid == ::getuid()
        && ((st.st_mode & 077) == 0 || ::fchmod(fd, 0700) == 0);
    ::close(fd);
    return ours ? folder : QString();
}

bool RenameOverTarget(const QString& temporary, const QString& target)
{
    return std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(target).constData()) == 0;
}
