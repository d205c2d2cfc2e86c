/*
 * Gathers the rows of one add and filters each through two checks: the 16-bit row cap, counted
 * over the rows already in the list plus those gathered, and whether the playlist file can store
 * the path. Path failures are tallied for TooLongPathsMessage. The bulk add takes over an incoming
 * list when the batch is empty and compacts it in place; otherwise each entry goes through the
 * single add. Free helpers build a probed file's entry and the two summary messages.
 */
#include "playlist/AddBatch.h"

#include "playlist/formats/KvpFormat.h"
#include "playlist/formats/RowCells.h"

bool AddBatch::admits(const QString& folder, const QString& fileName)
{
    return admitsAfter(entries_.size(), folder, fileName);
}

bool AddBatch::admitsAfter(qsizetype rows, const QString& folder, const QString& fileName)
{
    // Full list: with 32700 rows before and 67 gathered the sum is 32767, so the next file is
    // refused, and not counted as too long.
    if (rowsBefore_ + rows >= MaxPlaylistRows)
        return false;
    if (!KvpHoldsPath(folder, fileName)) {
        ++tooLong_;
        return false;
    }
    return true;
}

void AddBatch::add(PlaylistEntry&& entry)
{
    if (admits(entry.folder, entry.fileName))
        entries_.append(std::move(entry));
}

void AddBatch::add(PlaylistEntries&& entries)
{
    // Entries are already held, so the new ones are appended one at a time behind them.
    if (!entries_.isEmpty()) {
        reserve(entries.size());
        for (PlaylistEntry& entry : entries)
            add(std::move(entry));
        return;
    }
    // The entries let in move up over those left out, in the same list.
    entries_ = std::move(entries);
    // kept is both the write slot and the row count for admitsAfter, because entries_.size() still
    // counts the whole incoming list here.
    qsizetype kept = 0;
    for (qsizetype i = 0; i < entries_.size(); ++i) {
        PlaylistEntry& entry = entries_[i];
        if (!admitsAfter(kept, entry.folder, entry.fileName))
            continue;
        // Moves only across a gap: with entry 1 refused, entry 2 moves into slot 1.
        if (kept != i)
            entries_[kept] = std::move(entry);
        ++kept;
    }
    // Drops the moved-from tail.
    entries_.resize(kept);
}

PlaylistEntry ProbedEntry(PlaylistEntry file, const ProbedFacts& facts)
{
    // For "song.mp3" the fallback title is "song".
    file.title = facts.title.isEmpty() || facts.title == QLatin1String(" ")
                     ? file.fileName.left(file.fileName.size() - 4)
                     : facts.title;
    file.duration = facts.duration;
    file.type = TypeCell(file.fileName);
    file.size = SizeText(facts.kilobytes);
    file.format = facts.format;
    return file;
}

QString TooLongPathsMessage(int leftOut)
{
    const QString limits = QStringLiteral("longer than %1 bytes or a file name longer than %2 bytes")
                               .arg(KvpLongestFolder())
                               .arg(KvpLongestFileName());
    // The singular and plural texts differ beyond the count, so leftOut picks one.
    if (leftOut == 1)
        return QStringLiteral("1 file was not added: it has a folder %1, more than a playlist can store.")
            .arg(limits);
    return QStringLiteral("%1 files were not added: each has a folder %2, more than a playlist can store.")
        .arg(leftOut)
        .arg(limits);
}

QString SlowFilesMessage(const QStringList& paths, int milliseconds)
{
    // Whole seconds print bare, others with one decimal: 2000 ms gives "2", 1500 ms gives "1.5".
    const QString limit = milliseconds % 1000 == 0 ? QString::number(milliseconds / 1000)
                                                   : QString::number(milliseconds / 1000.0, 'f', 1);
    // Only exactly 1000 ms is singular; 1500 ms reads "1.5 seconds".
    const QString unit = milliseconds == 1000 ? QStringLiteral("second") : QStringLiteral("seconds");
    constexpr qsizetype NamedAtMost = 10;
    // At most ten paths are named; with 14, the list ends in "and 4 more".
    QStringList named = paths.mid(0, NamedAtMost);
    if (paths.size() > NamedAtMost)
        named << QStringLiteral("and %1 more").arg(paths.size() - NamedAtMost);
    const QString head = paths.size() == 1
                             ? QStringLiteral("1 file was not added: reading it took longer than %1 %2:").arg(limit, unit)
                             : QStringLiteral("%1 files were not added: reading each took longer than %2 %3:")
                                   .arg(paths.size())
                                   .arg(limit, unit);
    // The heading, then one named path per line.
    return head + QLatin1Char('\n') + named.join(QLatin1Char('\n'));
}
