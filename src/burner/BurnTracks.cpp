/*
 * Keeps the burner's fixed table of titles and paths, and works out from it, with no window
 * involved, what the track list shows and what a playlist hand-over adds. TrackCount marks how
 * many array slots are live. Entries are appended at TrackCount, dropped by a predicate with the
 * rest closing up, or exchanged in place. ListedTracks walks the live entries and keeps those
 * IsAudioFile accepts that open with a positive length and measure to positive PCM bytes;
 * LeftOutPaths then names the entries it skipped. TakePlaylistRows appends the rows a hand-over
 * code chooses until the limit is met.
 */
#include "burner/BurnTracks.h"

#include "common/records/KilobyteText.h"
#include "common/records/Paths.h"
#include "platform/cd/write/BurnAnalysis.h"
#include "playlist/PlaylistRows.h"

#include <algorithm>

#include <QFile>
#include <QFileInfo>

bool BurnTrackEntries::AppendTrack(const QString& title, const QString& path)
{
    // The limit is MaxBurnTracks (99), one below the arrays' 100 slots, so only indices 0 to 98
    // are ever written.
    if (TracksFull())
        return false;
    TrackTitles[TrackCount] = title;
    TrackPaths[TrackCount] = path;
    ++TrackCount;
    return true;
}

void BurnTrackEntries::ClearTrackEntries()
{
    // Only live slots need blanking: every method that shrinks the table clears what it releases,
    // so slots from TrackCount on are already empty.
    for (int i = 0; i < TrackCount; ++i) {
        TrackTitles[i].clear();
        TrackPaths[i].clear();
    }
    TrackCount = 0;
}

void BurnTrackEntries::RemoveTracks(const std::function<bool(int)>& drop)
{
    // kept is the write position, and each surviving entry moves down to it, so survivors keep
    // their order. Example: with 4 entries and drop true only for 1, entries 0, 2 and 3 end at 0,
    // 1 and 2, and TrackCount becomes 3.
    int kept = 0;
    for (int i = 0; i < TrackCount; ++i) {
        // drop sees each entry's original index, because i is never adjusted for earlier removals.
        if (drop(i))
            continue;
        if (kept != i) {
            TrackTitles[kept] = TrackTitles[i];
            TrackPaths[kept] = TrackPaths[i];
        }
        ++kept;
    }
    // Blanks the vacated tail so that no title or path lingers past TrackCount.
    for (int i = kept; i < TrackCount; ++i) {
        TrackTitles[i].clear();
        TrackPaths[i].clear();
    }
    TrackCount = int16_t(kept);
}

void BurnTrackEntries::SwapTracks(int i, int j)
{
    // Indices out of range, negative ones included, leave the entries unchanged.
    if (i < 0 || j < 0 || i >= TrackCount || j >= TrackCount)
        return;
    std::swap(TrackTitles[i], TrackTitles[j]);
    std::swap(TrackPaths[i], TrackPaths[j]);
}

std::optional<int64_t> ReadableLength(const QString& path)
{
    // A size is given only when the file opens for reading, so a file that exists but cannot be
    // opened counts as unreadable.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.size();
}

QList<ListedTrack> ListedTracks(const BurnTrackEntries& entries, TrackMeasures& measures, const QLocale& locale)
{
    QList<ListedTrack> listed;
    for (int i = 0; i < entries.TrackCount; ++i) {
        const QString& path = entries.TrackPaths[i];
        if (!IsAudioFile(path))
            continue;
        const std::optional<int64_t> length = ReadableLength(path);
        // Skipped entries stay in the table, so the entry numbers of listed rows can have gaps.
        if (!length || *length <= 0)
            continue;
        // A file named like audio that does not decode (a text called .mp3)
        // would only fail the write later.
        const int64_t pcmBytes = measures.pcmBytes(path, *length);
        if (pcmBytes <= 0)
            continue;
        // The number is entry + 1, not the list position: entry 3 shows "  4" even when an earlier
        // entry is not listed.
        listed.append({i, QStringLiteral("  ") + QString::number(i + 1), entries.TrackTitles[i],
                       KilobyteText(*length, locale), path, pcmBytes});
    }
    // Runs once after every entry has been measured, so that measures ends up holding this
    // rebuild's results.
    measures.keepAskedOnly();
    return listed;
}

QStringList LeftOutPaths(const BurnTrackEntries& entries, int from, const QList<int>& listedEntries)
{
    QStringList paths;
    // A count taken before appending, passed as from, limits the names to entries added since
    // then; a negative from counts as 0.
    for (int i = std::max(from, 0); i < entries.TrackCount; ++i)
        if (!listedEntries.contains(i))
            paths << entries.TrackPaths[i];
    return paths;
}

QString UndecodedFilesMessage(const QStringList& paths)
{
    // Example: two paths give "2 files were not added: none of them decodes as audio.", a blank
    // line, then both paths, one per line.
    const QString head = paths.size() == 1
                             ? QStringLiteral("1 file was not added: it does not decode as audio.")
                             : QStringLiteral("%1 files were not added: none of them decodes as audio.").arg(paths.size());
    return head + QStringLiteral("\n\n") + paths.join(QLatin1Char('\n'));
}

bool HandOverTakesRow(uint8_t handOver, bool selected)
{
    switch (handOver) {
    case 2: return selected;
    case 3: return !selected;
    case 4: return true;
    default: return false;
    }
}

TakenRows TakePlaylistRows(const PlaylistRows& rows, uint8_t handOver, BurnTrackEntries& entries)
{
    TakenRows taken;
    // Code 0 takes nothing, so the rows are not even walked.
    if (handOver == 0)
        return taken;
    for (int r = 0; r < rows.rowCount(); ++r) {
        const PlaylistEntry row = rows.entry(r);
        if (!HandOverTakesRow(handOver, row.selected))
            continue;
        // Tested only after a row is chosen, so limitMet is set only when a chosen row is actually
        // turned away.
        if (entries.TracksFull()) {
            taken.limitMet = true;
            break;
        }
        const QString path = row.path();
        // A path IsAudioFile accepts is appended; of the rest, only those with no file behind them
        // are reported, and existing ones are skipped without a word.
        if (IsAudioFile(path))
            entries.AppendTrack(row.title, path);
        else if (!QFileInfo::exists(path))
            taken.missing.append(path);
    }
    return taken;
}
