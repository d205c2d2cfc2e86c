#pragma once
// The texts of a playlist row's cells, made from numbers and read back.

#include <QString>
#include <QStringView>

// The columns of a playlist row in the list: 0 the row text ("N.Title"), then
// the cells; the sort key is a hidden column that only the sorts write.
namespace RowCell {
enum Index : int { Text = 0, Duration, Type, Size, Folder, FileName, Format, SortKey };
// The cells after the row text, the sort key included.
constexpr int Count = SortKey;
}

// The decimal number a text begins with (leading blanks and a sign allowed,
// a fraction too), rounded to a whole number, halves to even; 0 when the text
// begins with no number. Clamped to the 32-bit range.
qint32 LeadingNumber(QStringView text);

// A duration text ("m:ss", "h:mm:ss" counts only its first colon) to whole
// seconds: the leading number before the first ":" times 60 plus the leading
// number after it; without a colon the leading number of the whole text.
qint32 GetMusicSec(QStringView duration);

// Whole seconds to "m:ss": 187 gives "3:07", 4502 "75:02", -1 "-1:-01".
QString DurationText(qint64 seconds);

// Kilobytes to megabytes with one decimal and "m": 3750 gives "3.7m",
// 0 gives "0.0m", 256 gives "0.3m" (halves away from zero).
QString SizeText(qint64 kilobytes);

// The type cell of a file name: its last four characters, lower-cased, less
// the first of them ("a.MP3" gives "mp3", "song.flac" gives "lac").
QString TypeCell(const QString& fileName);
