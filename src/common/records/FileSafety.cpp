#include "common/records/FileSafety.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

bool ReplaceFileSafely(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    // Unbuffered, so that a short write (full disk, size limit) shows in the
    // count: a buffered write that fails later, inside commit(), is reported
    // by Qt as a success and would rename a cut file over the old one.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        file.commit();
        return false;
    }
    return file.commit();
}

int RemoveStraySaveCopies(const QStringList& paths)
{
    int removed = 0;
    for (const QString& path : paths) {
        const QFileInfo target(path);
        // QSaveFile names its copy after the target and six random characters.
        const QRegularExpression copyName(
            QRegularExpression::anchoredPattern(QRegularExpression::escape(target.fileName()) + "\\.[A-Za-z0-9]{6}"));
        const QDir folder = target.absoluteDir();
        for (const QFileInfo& f : folder.entryInfoList({target.fileName() + ".??????"}, QDir::Files | QDir::Hidden))
            if (copyName.match(f.fileName()).hasMatch() && !f.isSymLink() && QFile::remove(f.absoluteFilePath()))
                ++removed;
    }
    return removed;
}

bool IsNormalFile(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    return info.isFile() && !info.fileName().startsWith(QLatin1Char('.'));
}
