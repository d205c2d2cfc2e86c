#pragma once
// What the readers of the text playlists (M3U, PLS, ASX) find in a file, and
// the rules they share: lines, numbers, paths.

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// One entry named by a text playlist.
struct ListedEntry {
    QString path;  // full path, after the path rule
    QString title;
    qint32 seconds = 0;
    qint64 sizeBytes = 0;  // 0: take the file's own length
    // False for an ASX entry that lacks some of its facts: the file is then
    // added like one the user chose (probed, or read when it is a playlist).
    bool complete = true;
};

struct TextPlaylist {
    QList<ListedEntry> entries;
    // The message a refused file shows ("Invalid Winamp M3U Playlist!", ...).
    std::optional<QString> refusal;
    // Whether reading this file ends with a save of the default playlist.
    bool savesDefault = false;
};

// The first-line rule of M3U and PLS: a file of fewer than two lines holds no
// entry but still saves the default playlist; a first line that, upper-cased,
// is not upperHeader refuses the file with the message. True when the lines
// after the first are to be read.
bool AcceptsFirstLine(const QStringList& lines, const QString& upperHeader, const QString& refusal,
                      TextPlaylist& result);

// The lines of a text file decoded as stored text; a line ends at CRLF, LF or
// CR, and a line end at the very end of the file starts no further line.
QStringList SplitPlaylistLines(QByteArrayView bytes);

// An entry's path as the playlist names it, made whole: a file:// URI (as
// Linux players write them) is its local path, percent-decoded; otherwise
// "\" becomes "/", a Windows drive path ("C:...") and an absolute path stay
// as they are, and any other path (another URI too) is relative to the
// playlist's folder (which ends in "/").
QString ResolvePlaylistPath(QString path, const QString& playlistFolder);

// A path or title that a text playlist line cannot carry.
bool HoldsLineBreak(const QString& text);
// A title with its line breaks written as blanks.
QString TitleForLine(QString title);

// Joins lines with CRLF after each, as the text playlists are written.
QByteArray JoinPlaylistLines(const QStringList& lines);
