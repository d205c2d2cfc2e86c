#include "common/records/EarlierProgramFiles.h"

#include "common/records/AppGlobals.h"
#include "common/records/ConPathRecord.h"
#include "common/records/OptionsRecord.h"
#include "common/records/UpdateSettings.h"
#include "platform/files/SafeReplace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// The copy is written to a marked temporary beside the target and renamed
// to it only when whole; a file that exists is never replaced.
bool CopyIfMissing(const QString& source, const QString& target)
{
    if (QFileInfo::exists(target))
        return false;
    return CopyFileSafely(source, target);
}

}

const QStringList& EarlierProgramFileNames()
{
    // The records of this layer name their own files; the others belong to
    // the layers above.
    static const QStringList names = {
        QFileInfo(OptionsFilePath()).fileName(),    QStringLiteral("Default.kvp"),
        QFileInfo(ConPathFilePath()).fileName(),    QFileInfo(UpdateSettingsPath()).fileName(),
        QStringLiteral("cdgrabber.ini"),            QStringLiteral("WebSiteLib"),
    };
    return names;
}

QStringList CopyEarlierProgramFiles(const QString& from, const QString& to)
{
    QStringList copied;
    const QDir source(from);
    const QDir target(to);
    if (!source.exists() || QFileInfo(from).canonicalFilePath() == QFileInfo(to).canonicalFilePath())
        return copied;
    for (const QString& name : EarlierProgramFileNames()) {
        const QFileInfo earlier(source.filePath(name));
        if (earlier.isFile()) {
            if (CopyIfMissing(earlier.filePath(), target.filePath(name)))
                copied << name;
        } else if (earlier.isDir()) {
            const QDir folder(earlier.filePath());
            const QStringList files = folder.entryList(QDir::Files | QDir::Hidden, QDir::Name);
            if (files.isEmpty() || !target.mkpath(name))
                continue;
            for (const QString& file : files)
                if (CopyIfMissing(folder.filePath(file), target.filePath(name + QLatin1Char('/') + file)))
                    copied << name + QLatin1Char('/') + file;
        }
    }
    return copied;
}

QStringList AdoptEarlierProgramFiles(const QString& executableFolder)
{
    if (!qEnvironmentVariableIsEmpty("TUNEMILL_HOME"))
        return {};
    return CopyEarlierProgramFiles(executableFolder, AppPath());
}
