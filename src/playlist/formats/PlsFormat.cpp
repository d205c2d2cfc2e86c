/*
 * Reads and writes PLS playlists: a "[playlist]" header line, then a File, Title and Length line
 * for each entry, and closing NumberOfEntries and Version lines. The reader walks the lines in
 * fixed groups of three after the header. The writer numbers only the entries it actually writes.
 */
#include "playlist/formats/PlsFormat.h"

#include "playlist/formats/RowCells.h"

namespace {

// The text after the first "=", or the whole line when it holds none.
QString valueOf(const QString& line)
{
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    // With no "=", the whole line is used, so a bare path still reads as a path.
    return equals < 0 ? line : line.sliced(equals + 1);
}

}

TextPlaylist ReadPls(QByteArrayView bytes, const QString& playlistFolder)
{
    const QStringList lines = SplitPlaylistLines(bytes);
    TextPlaylist result;
    // A file of one line or none is empty rather than invalid, so it is not refused.
    if (lines.size() < 2) {
        result.savesDefault = true;
        return result;
    }
    // The header is compared upper-cased, so "[playlist]" and "[Playlist]" both pass.
    if (lines.front().toUpper() != QLatin1String("[PLAYLIST]")) {
        result.refusal = QStringLiteral("Invalid Winamp PLS Playlist!");
        return result;
    }
    result.savesDefault = true;
    // The lines after the header go in groups of three; the numbers after
    // File, Title and Length are not compared, and a short last group is dropped.
    for (qsizetype i = 1; i + 2 < lines.size(); i += 3) {
        const QString& file = lines[i];
        const QString& title = lines[i + 1];
        const QString& length = lines[i + 2];
        // A group missing any prefix is skipped whole; the next group still starts three lines on,
        // with no attempt to realign.
        if (!file.startsWith(QLatin1String("File")) || !title.startsWith(QLatin1String("Title"))
            || !length.startsWith(QLatin1String("Length")))
            continue;
        ListedEntry entry;
        entry.path = ResolvePlaylistPath(valueOf(file), playlistFolder);
        entry.title = valueOf(title);
        entry.seconds = LeadingNumber(valueOf(length));
        result.entries.append(entry);
    }
    return result;
}

QByteArray WritePls(const PlaylistEntries& entries)
{
    QStringList lines{QStringLiteral("[playlist]")};
    int written = 0;
    for (const PlaylistEntry& entry : entries) {
        // A path holding a line break would split its File line, so that entry is left out.
        if (HoldsLineBreak(entry.path()))
            continue;
        // The counter moves only for entries that are written, so the numbers have no gaps and
        // NumberOfEntries matches them.
        const QString n = QString::number(++written);
        lines.append(QLatin1String("File") + n + QLatin1Char('=') + entry.path());
        lines.append(QLatin1String("Title") + n + QLatin1Char('=') + TitleForLine(entry.title));
        lines.append(QLatin1String("Length") + n + QLatin1Char('=') + QString::number(entry.seconds()));
    }
    lines.append(QLatin1String("NumberOfEntries=") + QString::number(written));
    lines.append(QStringLiteral("Version=2"));
    return JoinPlaylistLines(lines);
}
