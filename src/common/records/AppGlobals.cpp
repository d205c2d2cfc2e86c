/*
 * Holds the program's title, its version and build from ProgramBuild.h, and the start-up update
 * flag, and locates folders. The program folder is TUNEMILL_HOME when set, else a tunemill folder
 * in the generic data location, cleaned and without a trailing slash. AppPath creates it on every
 * call, while ProgramFolderLocation does not. The music folder falls back to ~/Music.
 */
#include "common/records/AppGlobals.h"

#include "ProgramBuild.h"

#include <QDir>
#include <QStandardPaths>

const QString AppTitle = QStringLiteral("Tunemill ");
// Adjacent string literals join "V" with the macro, so TUNEMILL_PROGRAM_VERSION must expand to a
// string literal.
const QString AppVersion = QStringLiteral("V" TUNEMILL_PROGRAM_VERSION);
const int32_t AppBuild = TUNEMILL_BUILD_NUMBER;

bool StartupUpdate = false;

namespace {
QString withoutTrailingSlash(QString folder)
{
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    return folder;
}
}

QString ProgramFolderLocation()
{
    // Nothing goes beside the executable: an installed one lies in a folder
    // of the system, and a build tree is no place for a user's files.
    const QString home = qEnvironmentVariable("TUNEMILL_HOME");
    const QString folder = home.isEmpty()
        ? QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/tunemill")
        : QDir(home).absolutePath();
    return withoutTrailingSlash(QDir::cleanPath(folder));
}

QString AppPath()
{
    const QString folder = ProgramFolderLocation();
    QDir().mkpath(folder);
    return folder;
}

QString UserMusicFolder()
{
    QString music = QStandardPaths::writableLocation(QStandardPaths::MusicLocation);
    if (music.isEmpty())
        music = QDir::homePath() + QStringLiteral("/Music");
    return withoutTrailingSlash(QDir::cleanPath(music));
}

QString AppFile(const QString& name)
{
    return AppPath() + QLatin1Char('/') + name;
}

QString InstanceLockPath()
{
    return AppFile(QStringLiteral("tunemill.lock"));
}
