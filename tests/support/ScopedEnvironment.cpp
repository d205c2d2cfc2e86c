/*
 * Writes a user-dirs.dirs naming testFolder/name as XDG_MUSIC_DIR and sets XDG_CONFIG_HOME to its
 * folder through the given ScopedEnvironment, which undoes it.
 */
#include "support/ScopedEnvironment.h"

#include "support/TestFiles.h"

QString UseTestMusicFolder(ScopedEnvironment& environment, const QString& testFolder, const QString& name)
{
    const QString config = testFolder + QStringLiteral("/config");
    const QString music = testFolder + QLatin1Char('/') + name;
    WriteWholeFile(config + QStringLiteral("/user-dirs.dirs"),
                   "XDG_MUSIC_DIR=\"" + music.toUtf8() + "\"\n");
    environment.set("XDG_CONFIG_HOME", config.toUtf8());
    return music;
}
