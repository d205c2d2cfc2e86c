#include "playlist/formats/M3uFormat.h"

#include "playlist/formats/RowCells.h"

namespace {
const QString Header = QStringLiteral("#EXTM3U");
const QString InfoTag = QStringLiteral("#EXTINF:");
}

TextPlaylist ReadM3u(QByteArrayView bytes, const QString& playlistFolder)
{
    const QStringList lines = SplitPlaylistLines(bytes);
    TextPlaylist result;
    // A file of one line (or none) holds no entry and is not refused.
    if (lines.size() < 2) {
        result.savesDefault = true;
        return result;
    }
    if (lines.front().toUpper() != Header) {
        result.refusal = QStringLiteral("Invalid Winamp M3U Playlist!");
        return result;
    }
    result.savesDefault = true;
    // The last line is never an info line that counts: its path would be missing.
    for (qsizetype i = 1; i + 1 < lines.size(); ++i) {
        const QString& line = lines[i];
        if (!line.startsWith(InfoTag))
            continue;
        const qsizetype comma = line.indexOf(QLatin1Char(','));
        ListedEntry entry;
        if (comma < 0) {
            entry.seconds = LeadingNumber(QStringView(line).sliced(InfoTag.size()));
            entry.title = line;
        } else {
            entry.seconds = LeadingNumber(QStringView(line).sliced(InfoTag.size(), comma - InfoTag.size()));
            entry.title = line.sliced(comma + 1);
        }
        ++i;  // the next line, whatever it holds, is the path
        entry.path = ResolvePlaylistPath(lines[i], playlistFolder);
        result.entries.append(entry);
    }
    return result;
}

QByteArray WriteM3u(const PlaylistEntries& entries)
{
    QStringList lines{Header};
    for (const PlaylistEntry& entry : entries) {
        if (HoldsLineBreak(entry.path()))
            continue;
        lines.append(InfoTag + QString::number(entry.seconds()) + QLatin1Char(',') + TitleForLine(entry.title));
        lines.append(entry.path());
    }
    return JoinPlaylistLines(lines);
}
