#include "common/records/EarlierProgramFiles.h"

#include "common/records/AppGlobals.h"
#include "common/records/ConPathRecord.h"
#include "common/records/OptionsRecord.h"
#include "common/records/UpdateSettings.h"
#include "platform/files/SafeReplace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// The copy is written to a marked temporary beside the target and renamed
// to it only when whole; a file that exists is never replaced.
bool CopyIfMissing(const QString& source, const QString& target)
{
    if (QFileInfo::exists(target))
        return false;
    return CopyFileSafely(source, target);
}

bool HoldsEarlierFiles(const QString& folder)
{
    const QDir dir(folder);
    for (const QString& name : EarlierProgramFileNames())
        if (QFileInfo::exists(dir.filePath(name)))
            return true;
    return false;
}

// The note says where the files came from, for a user who finds it.
void WriteTakenOverNote(const QString& note, const QString& executableFolder)
{
    QDir().mkpath(QFileInfo(note).absolutePath());
    QSaveFile file(note);
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write("Tunemill looked once for the files an earlier build kept beside " + executableFolder.toUtf8()
               + "; it does not copy them into its program folder again.\n");
    file.commit();
}

}

QString EarlierFilesNotePath()
{
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (!QDir::isAbsolutePath(state))
        state = QDir::homePath() + QStringLiteral("/.local/state");
    return QDir::cleanPath(state + QStringLiteral("/tunemill/earlier-files-taken-over"));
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
    // Looked at first: the names of the records' files come from their paths,
    // and naming a path of the program folder creates the folder.
    const bool folderIsNew = !QFileInfo::exists(ProgramFolderLocation());
    if (!qEnvironmentVariableIsEmpty("TUNEMILL_HOME") || !HoldsEarlierFiles(executableFolder))
        return {};
    const QString note = EarlierFilesNotePath();
    if (QFileInfo::exists(note))
        return {};
    // A program folder already there holds the user's own files: an earlier
    // start of this rule made it, or the user did.
    QStringList copied;
    if (folderIsNew)
        copied = CopyEarlierProgramFiles(executableFolder, AppPath());
    WriteTakenOverNote(note, executableFolder);
    return copied;
}
