#include "common/records/EarlierProgramFiles.h"

#include "common/records/AppGlobals.h"
#include "common/records/ConPathRecord.h"
#include "common/records/OptionsRecord.h"
#include "common/records/UpdateSettings.h"
#include "platform/files/LeftoverSweep.h"
#include "platform/files/SafeReplace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// The copy is written to a marked temporary beside the target and renamed
// to it only when whole; a file that exists is never replaced. True when
// the target is there now, copied or already present.
bool CopyIfMissing(const QString& source, const QString& target, QStringList& copied, const QString& name)
{
    if (QFileInfo::exists(target))
        return true;
    if (CopyFileSafely(source, target)) {
        copied << name;
        return true;
    }
    // One that appeared meanwhile wins as well.
    return QFileInfo::exists(target);
}

bool HoldsEarlierFiles(const QString& folder)
{
    const QDir dir(folder);
    for (const QString& name : EarlierProgramFileNames())
        if (QFileInfo::exists(dir.filePath(name)))
            return true;
    return false;
}

// The notes say where the files came from, for a user who finds them.
void WriteStateNote(const QString& note, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(note).absolutePath());
    ReplaceFileSafely(note, text);
}

QString PendingNotePath()
{
    return QFileInfo(EarlierFilesNotePath()).absolutePath() + QStringLiteral("/earlier-files-taking-over");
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

QStringList CopyEarlierProgramFiles(const QString& from, const QString& to, bool* complete)
{
    QStringList copied;
    bool all = true;
    const QDir source(from);
    const QDir target(to);
    if (source.exists() && QFileInfo(from).canonicalFilePath() != QFileInfo(to).canonicalFilePath()) {
        for (const QString& name : EarlierProgramFileNames()) {
            const QFileInfo earlier(source.filePath(name));
            if (earlier.isFile()) {
                all = CopyIfMissing(earlier.filePath(), target.filePath(name), copied, name) && all;
            } else if (earlier.isDir()) {
                const QDir folder(earlier.filePath());
                const QStringList files = folder.entryList(QDir::Files | QDir::Hidden, QDir::Name);
                if (files.isEmpty())
                    continue;
                if (!target.mkpath(name)) {
                    all = false;
                    continue;
                }
                for (const QString& file : files) {
                    const QString inFolder = name + QLatin1Char('/') + file;
                    all = CopyIfMissing(folder.filePath(file), target.filePath(inFolder), copied, inFolder) && all;
                }
            }
        }
    }
    if (complete)
        *complete = all;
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
    // A program folder already there holds the user's own files (the user
    // made it), unless an earlier start of this rule made it and could not
    // copy everything: the pending note says so.
    const QString pending = PendingNotePath();
    QStringList copied;
    bool complete = true;
    if (folderIsNew || QFileInfo::exists(pending)) {
        // Before the first copy, so that a kill in the middle is taken up too.
        if (folderIsNew)
            WriteStateNote(pending, "Tunemill is copying the files an earlier build kept beside "
                                        + executableFolder.toUtf8()
                                        + "; the next start copies those still missing.\n");
        copied = CopyEarlierProgramFiles(executableFolder, AppPath(), &complete);
    }
    if (!complete)
        return copied;
    WriteStateNote(note, "Tunemill looked once for the files an earlier build kept beside " + executableFolder.toUtf8()
                             + "; it does not copy them into its program folder again.\n");
    if (QFileInfo::exists(note))
        RemoveUnlockedFile(QFileInfo(pending).absolutePath(), QFileInfo(pending).fileName());
    return copied;
}
