#include "playlist/formats/AsxFormat.h"

#include "playlist/formats/RowCells.h"
#include "playlist/formats/XmlText.h"

namespace {

// The text between the first pair of double quotes after `from`, decoded;
// empty when no quote follows, the rest of the line when none closes it.
QString quotedValueAfter(const QString& line, qsizetype from)
{
    if (from < 0)
        return {};
    const qsizetype open = line.indexOf(QLatin1Char('"'), from);
    if (open < 0)
        return {};
    const qsizetype close = line.indexOf(QLatin1Char('"'), open + 1);
    const qsizetype length = close < 0 ? -1 : close - open - 1;
    return DecodeXmlText(line.mid(open + 1, length));
}

QString paramValue(const QString& line)
{
    const qsizetype at = line.indexOf(QLatin1String("Value ="));
    return at < 0 ? QString() : quotedValueAfter(line, at + 7);
}

QString refValue(const QString& line)
{
    return quotedValueAfter(line, line.indexOf(QLatin1Char('=')));
}

// "<Title > the title</Title>": from two characters after the first ">" to the next "<".
QString titleValue(const QString& line)
{
    const qsizetype start = line.indexOf(QLatin1Char('>')) + 2;
    if (start > line.size())
        return {};
    const qsizetype end = line.indexOf(QLatin1Char('<'), start);
    return DecodeXmlText(line.mid(start, end < 0 ? -1 : end - start));
}

// "<Duration value = "00:03:25.000" />": the five characters after the first
// colon, so hours are dropped.
qint32 durationValue(const QString& line)
{
    const qsizetype colon = line.indexOf(QLatin1Char(':'));
    return colon < 0 ? 0 : GetMusicSec(QStringView(line).sliced(colon + 1).first(
                               std::min<qsizetype>(5, line.size() - colon - 1)));
}

struct EntryFacts {
    QString path;
    QString title;
    qint32 seconds = 0;
    qint64 size = 0;

    void take(const QString& line, const QString& playlistFolder)
    {
        if (line.startsWith(QLatin1String("<Duration value ="))) {
            seconds = durationValue(line);
        } else if (line.startsWith(QLatin1String("<Param Name ="))) {
            if (line.contains(QLatin1String("FileSize")))
                size = LeadingNumber(paramValue(line));
            else if (line.contains(QLatin1String("SourceURL")))
                path = QString(paramValue(line)).replace(QLatin1Char('\\'), QLatin1Char('/'));
        } else if (line.startsWith(QLatin1String("<Title >"))) {
            if (line.contains(QLatin1String("</Title>")))
                title = titleValue(line);
        } else if (line.startsWith(QLatin1String("<Ref href =")) && path.isEmpty()) {
            path = ResolvePlaylistPath(refValue(line), playlistFolder);
        }
    }

    bool usable() const { return path.contains(QLatin1Char('/')); }

    ListedEntry listed() const
    {
        ListedEntry entry;
        entry.path = path;
        entry.title = title;
        entry.seconds = seconds;
        entry.sizeBytes = size;
        entry.complete = !title.isEmpty() && seconds != 0 && size != 0;
        return entry;
    }
};

}

TextPlaylist ReadAsx(QByteArrayView bytes, const QString& playlistFolder)
{
    const QStringList lines = SplitPlaylistLines(bytes);
    TextPlaylist result;
    if (lines.size() < 2)
        return result;
    if (!lines.front().startsWith(QLatin1String("<Asx Version"))) {
        result.refusal = QStringLiteral("Invalid Media Player Playlist!");
        return result;
    }
    const qsizetype last = lines.size() - 1;
    // The file's last line is never read as an <Entry> line.
    for (qsizetype i = 1; i < last; ++i) {
        if (!lines[i].startsWith(QLatin1String("<Entry>")))
            continue;
        EntryFacts facts;
        // The entry runs to its </Entry> line, or to the end of the file.
        while (i < last) {
            const QString& line = lines[++i];
            if (line.startsWith(QLatin1String("</Entry>")))
                break;
            facts.take(line, playlistFolder);
        }
        if (facts.usable())
            result.entries.append(facts.listed());
        // Every entry read, used or not, ends with a save of the default playlist.
        result.savesDefault = true;
    }
    return result;
}

QByteArray WriteAsx(const PlaylistEntries& entries)
{
    QStringList lines{QStringLiteral("<Asx Version = \"3.0\" >"), QString()};
    for (const PlaylistEntry& entry : entries) {
        if (HoldsLineBreak(entry.path()))
            continue;
        lines.append(QStringLiteral("<Entry> "));
        lines.append(QLatin1String("<Title > ") + EscapeXmlText(TitleForLine(entry.title))
                     + QLatin1String("</Title>"));
        lines.append(QString());
        lines.append(QLatin1String("<Ref href = \"") + EscapeXmlText(entry.path()) + QLatin1String("\"/>"));
        lines.append(QStringLiteral("</Entry>"));
        lines.append(QString());
    }
    lines.append(QStringLiteral("</Asx>"));
    return JoinPlaylistLines(lines);
}
