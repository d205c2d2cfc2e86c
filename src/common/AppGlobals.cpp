/*
 * Holds the program's title, version and build values and the start-up update flag, and finds the
 * program folder anew on each call. TUNEMILL_HOME comes first and is created when missing. Next
 * comes the executable's folder when it is writable. Last comes a tunemill folder under the
 * generic data location.
 */
#include "common/AppGlobals.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

const QString AppTitle = QStringLiteral("Tunemill ");
const QString AppVersion = QStringLiteral("V5.3");
const int32_t AppBuild = 41015;

bool StartupUpdate = false;

namespace {
QString withoutTrailingSlash(QString folder)
{
    // A lone "/" is kept, so the root folder stays a path.
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    return folder;
}
}

QString AppPath()
{
    const QString home = qEnvironmentVariable("TUNEMILL_HOME");
    if (!home.isEmpty()) {
        QDir().mkpath(home);
        return withoutTrailingSlash(QDir::cleanPath(QDir(home).absolutePath()));
    }
    if (QCoreApplication::instance()) {
        const QString exeDir = QCoreApplication::applicationDirPath();
        if (QFileInfo(exeDir).isWritable())
            return withoutTrailingSlash(exeDir);
    }
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                         + QStringLiteral("/tunemill");
    QDir().mkpath(data);
    return withoutTrailingSlash(data);
}

QString AppFile(const QString& name)
{
    return AppPath() + QLatin1Char('/') + name;
}
