/*
 * Whole-file read and write helpers plus WriteSizeLimit. WriteSizeLimit lowers the soft
 * RLIMIT_FSIZE and ignores SIGXFSZ, so a write past the limit fails with an error instead of
 * killing the process. It restores the saved limits when destroyed.
 */
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <csignal>

QByteArray ReadWholeFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

bool WriteWholeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return f.write(bytes) == bytes.size();
}

QString HomeFile(const QString& name)
{
    // With TUNEMILL_HOME unset, the result is "/" followed by name.
    return qEnvironmentVariable("TUNEMILL_HOME") + QLatin1Char('/') + name;
}

WriteSizeLimit::WriteSizeLimit(rlim_t bytes)
{
    getrlimit(RLIMIT_FSIZE, &saved_);
    signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved_;
    small.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &small);
}

WriteSizeLimit::~WriteSizeLimit()
{
    setrlimit(RLIMIT_FSIZE, &saved_);
}
