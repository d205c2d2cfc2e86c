/*
 * Holds the rules that the text playlist readers and writers share. Bytes are decoded and split
 * into lines, the first line is checked against a header, entry paths are made whole against the
 * playlist's folder, titles are kept to one line, and written lines are joined with CRLF.
 */
#include "playlist/formats/TextPlaylist.h"

#include "common/records/StoredText.h"

#include <QUrl>

QStringList SplitPlaylistLines(QByteArrayView bytes)
{
    const QString text = DecodeStoredText(bytes);
    QStringList lines;
    qsizetype start = 0;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n')
            continue;
        lines.append(text.sliced(start, i - start));
        // CRLF counts as one line end, so "a\r\nb" gives "a" and "b", while "a\r\rb" gives "a", ""
        // and "b".
        if (c == u'\r' && i + 1 < size && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    // Text after the last line end still forms a line; a line end at the very end adds no empty
    // line.
    if (start < size)
        lines.append(text.sliced(start));
    return lines;
}

QString ResolvePlaylistPath(QString path, const QString& playlistFolder)
{
    if (path.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)) {
        QUrl url(path);
        if (url.host().compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
            url.setHost(QString());  // the local machine named
        // A URI that is invalid or not local falls through to the path rules below.
        if (url.isValid() && url.isLocalFile())
            return url.toLocalFile();
    }
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const bool drivePath = path.size() >= 2 && path[1] == u':';
    if (drivePath || path.startsWith(QLatin1Char('/')))
        return path;
    // The folder is joined by plain concatenation: "music/a.mp3" in "/home/u/" gives
    // "/home/u/music/a.mp3".
    return playlistFolder + path;
}

bool HoldsLineBreak(const QString& text)
{
    return text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n'));
}

QString TitleForLine(QString title)
{
    title.replace(QLatin1Char('\r'), QLatin1Char(' '));
    title.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return title;
}

QByteArray JoinPlaylistLines(const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines) {
        bytes.append(line.toUtf8());
        bytes.append("\r\n");
    }
    return bytes;
}

bool AcceptsFirstLine(const QStringList& lines, const QString& upperHeader, const QString& refusal,
                      TextPlaylist& result)
{
    // A file of fewer than two lines is never refused, since its header is not checked.
    if (lines.size() >= 2 && lines.front().toUpper() != upperHeader) {
        result.refusal = refusal;
        return false;
    }
    // This is set for a one-line file too, even though the function then returns false.
    result.savesDefault = true;
    return lines.size() >= 2;
}
