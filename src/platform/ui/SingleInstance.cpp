#include "platform/ui/SingleInstance.h"

#include <QDir>
#include <QStandardPaths>

#include <unistd.h>

QString DefaultInstanceLockPath()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir(runtime).exists())
        return runtime + QStringLiteral("/tunemill.lock");
    return QStringLiteral("/tmp/tunemill-%1.lock").arg(getuid());
}

SingleInstanceLock::SingleInstanceLock(const QString& lockPath)
    : lock_(lockPath)
{
    // Never stale by age: a long-running instance keeps its lock. A lock
    // whose process is gone is still recognised and removed by QLockFile.
    lock_.setStaleLockTime(0);
}

bool SingleInstanceLock::tryLock()
{
    return lock_.isLocked() || lock_.tryLock(0);
}

void SingleInstanceLock::unlock()
{
    lock_.unlock();
}
