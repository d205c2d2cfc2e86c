#pragma once
// What the tag editor does apart from its widgets: the field texts it shows
// for an information object and puts back into it, the format facts, the
// rule that protects the playing file, the row text after an update and the
// stepping through the rows.

#include <QString>
#include <QStringList>

#include <cstdint>

class AudioInformation2;

// The editable fields as the editor's boxes hold them.
struct TagFieldTexts {
    QString title, artist, album;
    int genre = -1;  // position in the genre list, -1 for none
    QString genreText, copyright, comment, year, track, composer, url, encodedBy, originalArtist;

    bool operator==(const TagFieldTexts&) const = default;
};

TagFieldTexts ReadTagFieldTexts(const AudioInformation2& info);
// Year and track read empty when the file has none. Puts the fields into
// info. A year or track that is empty, 0, or refused by the object (not a
// whole number in its range) is skipped and keeps what the file has: its
// value, or no such field.
void ApplyTagFieldTexts(const TagFieldTexts& fields, AudioInformation2& info);

// The free genre text after the user picked newIndex in the genre list in
// place of oldIndex: a text that only repeated the old genre's name (or was
// empty) follows the choice, since the file takes the text before the list.
QString GenreTextAfterChoice(const QString& genreText, int oldIndex, int newIndex);

// The read-only facts in the order the editor shows them: format string,
// frequency " Hz", bit rate " bps", duration " ms", channels, samples, size,
// bits per sample, format tag.
QStringList FormatFactTexts(const AudioInformation2& info);

// Whether Update must refuse to write path. lastPlayItem is the row the
// player opened last (0 for none) and lastRowPath that row's path (empty
// when the row no longer exists); lastStartedPath is the path the player
// opened last, which stays right when rows were moved or deleted.
bool UpdateRefused(const QString& path, int lastPlayItem, int rowCount, const QString& lastRowPath,
                   const QString& lastStartedPath);

// A row's text after its file got new tags: the old text up to and including
// its first full stop, then artist, " - ", title.
QString RetitledRowText(const QString& oldText, const QString& artist, const QString& title);

// Previous and next row with wrap-around over rowCount rows.
int16_t PreviousRow(int16_t row, int rowCount);
int16_t NextRow(int16_t row, int rowCount);
