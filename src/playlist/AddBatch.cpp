#include "playlist/AddBatch.h"

#include "playlist/formats/KvpFormat.h"
#include "playlist/formats/RowCells.h"

bool AddBatch::admits(const QString& folder, const QString& fileName)
{
    if (rowsBefore_ + entries_.size() >= MaxPlaylistRows)
        return false;
    if (!KvpHoldsPath(folder, fileName)) {
        ++tooLong_;
        return false;
    }
    return true;
}

void AddBatch::add(const PlaylistEntry& entry)
{
    if (admits(entry.folder, entry.fileName))
        entries_.append(entry);
}

PlaylistEntry ProbedEntry(const QString& folder, const QString& fileName, const QString& duration,
                          const QString& format, QString title, qint32 kilobytes)
{
    if (title.isEmpty() || title == QLatin1String(" "))
        title = fileName.left(fileName.size() - 4);
    PlaylistEntry e;
    e.title = title;
    e.duration = duration;
    e.type = TypeCell(fileName);
    e.size = SizeText(kilobytes);
    e.folder = folder;
    e.fileName = fileName;
    e.format = format;
    return e;
}

QString TooLongPathsMessage(int leftOut)
{
    const QString limits = QStringLiteral("longer than %1 bytes or a file name longer than %2 bytes")
                               .arg(KvpLongestFolder())
                               .arg(KvpLongestFileName());
    if (leftOut == 1)
        return QStringLiteral("1 file was not added: it has a folder %1, more than a playlist can store.")
            .arg(limits);
    return QStringLiteral("%1 files were not added: each has a folder %2, more than a playlist can store.")
        .arg(leftOut)
        .arg(limits);
}

QString SlowFilesMessage(const QStringList& paths, int milliseconds)
{
    const QString limit = milliseconds % 1000 == 0 ? QString::number(milliseconds / 1000)
                                                   : QString::number(milliseconds / 1000.0, 'f', 1);
    const QString unit = milliseconds == 1000 ? QStringLiteral("second") : QStringLiteral("seconds");
    constexpr qsizetype NamedAtMost = 10;
    QStringList named = paths.mid(0, NamedAtMost);
    if (paths.size() > NamedAtMost)
        named << QStringLiteral("and %1 more").arg(paths.size() - NamedAtMost);
    const QString head = paths.size() == 1
                             ? QStringLiteral("1 file was not added: reading it took longer than %1 %2:").arg(limit, unit)
                             : QStringLiteral("%1 files were not added: reading each took longer than %2 %3:")
                                   .arg(paths.size())
                                   .arg(limit, unit);
    return head + QLatin1Char('\n') + named.join(QLatin1Char('\n'));
}
