#include "OwnedTemporaries.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <limits>
#include <unistd.h>

namespace {

// The mark, then what may follow it: nothing, or what QSettings keeps
// beside a file it writes into (its lock file, its own save copy).
const QRegularExpression& MarkedName()
{
    static const QRegularExpression pattern(
        QStringLiteral("^.+\\.tm([1-9][0-9]{0,9})-[A-Za-z0-9]{6}(\\.lock|\\.[A-Za-z0-9]{6})?$"));
    return pattern;
}

}

QString OwnedTemporaryTemplate(const QString& target, bool hidden)
{
    constexpr qsizetype kNameBytes = 255;
    const QFileInfo info(target);
    const QString mark = QStringLiteral(".tm%1-XXXXXX").arg(qint64(::getpid()));
    QString name = (hidden ? QStringLiteral(".") : QString()) + info.fileName();
    // The copy is known by its mark alone, so its name may lose the target's
    // end; whole characters go, never half of one.
    while (!name.isEmpty() && QFile::encodeName(name + mark).size() > kNameBytes)
        name.chop(name.size() >= 2 && name.back().isLowSurrogate() ? 2 : 1);
    return info.absolutePath() + QLatin1Char('/') + name + mark;
}

QString CreateOutputTemporary(const QString& target, QString& error)
{
    QTemporaryFile reserve(OwnedTemporaryTemplate(target));
    reserve.setAutoRemove(false);
    if (!reserve.open()) {
        error = "Cannot create a file in " + QFileInfo(target).absolutePath() + ": " + reserve.errorString();
        return {};
    }
    return reserve.fileName();
}

qint64 OwnerOfTemporary(const QString& fileName)
{
    const QRegularExpressionMatch match = MarkedName().match(fileName);
    return match.hasMatch() ? match.captured(1).toLongLong() : 0;
}

bool ProcessAlive(qint64 pid)
{
    if (pid <= 0 || pid > std::numeric_limits<pid_t>::max())
        return false;
    // EPERM: the process exists under another user.
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

int RemoveDeadTemporaries(const QString& folder)
{
    int removed = 0;
    const QDir dir(folder);
    const QFileInfoList entries =
        dir.entryInfoList({QStringLiteral("*.tm*-*")}, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        const qint64 owner = OwnerOfTemporary(entry.fileName());
        if (owner == 0 || owner == qint64(::getpid()) || ProcessAlive(owner))
            continue;
        const bool gone = entry.isDir() && !entry.isSymLink() ? QDir(entry.absoluteFilePath()).removeRecursively()
                                                              : QFile::remove(entry.absoluteFilePath());
        if (gone)
            ++removed;
    }
    return removed;
}

bool RenameOverTarget(const QString& temporary, const QString& target)
{
    return std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(target).constData()) == 0;
}
