/*
 * Removes leftover save copies named after a target plus six characters, and tests whether a path
 * is a visible regular file.
 */
#include "common/records/FileSafety.h"

#include "platform/files/LeftoverSweep.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

int RemoveStraySaveCopies(const QStringList& paths)
{
    int removed = 0;
    for (const QString& path : paths) {
        const QFileInfo target(path);
        // The earlier copies were named after the target and six random characters.
        const QRegularExpression copyName(
            QRegularExpression::anchoredPattern(QRegularExpression::escape(target.fileName()) + "\\.[A-Za-z0-9]{6}"));
        const QDir folder = target.absoluteDir();
        // The wildcard lists candidates cheaply. The anchored expression then rejects any name
        // whose six characters include something other than letters and digits, such as a dot.
        for (const QString& name : folder.entryList({target.fileName() + ".??????"}, QDir::Files | QDir::Hidden | QDir::System))
            if (copyName.match(name).hasMatch() && RemoveUnlockedFile(folder.absolutePath(), name))
                ++removed;
    }
    return removed;
}

bool IsNormalFile(const QString& path)
{
    // An empty path is refused before a QFileInfo is built.
    return !path.isEmpty() && IsNormalFile(QFileInfo(path));
}

bool IsNormalFile(const QFileInfo& info)
{
    return info.isFile() && !info.fileName().startsWith(QLatin1Char('.'));
}
