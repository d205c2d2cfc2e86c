#pragma once
// The texts of a playlist row and of the playlist's sums: the duration, size
// and type cells, the row text "N.Title", and the probe's arithmetic.
// Seconds are 32-bit throughout, so that long files and long lists add up.

#include <QString>

#include <cstdint>

// Cell 1 from whole seconds: minutes, ":", seconds in two digits; the
// remainder keeps the sign of the value (187 -> "3:07", -1 -> "-1:-01").
QString DurationText(int32_t seconds);
// Cell 1 from a probed duration in milliseconds (3 min 7.5 s -> "3:07").
QString ProbeDurationText(double milliseconds);
// Cell 3 from kilobytes: megabytes with one decimal and "m" (3750 -> "3.7m").
QString SizeText(int64_t kilobytes);
// The read-out's megabyte text: one decimal, no "0" before the point
// (0.5 -> ".5", 12 -> "12.0").
QString MegabyteText(double megabytes);
// Cell 2: the last four characters of the name, lower-cased, less the first.
QString TypeText(const QString& fileName);
// The row text: the number, a full stop and the title.
QString RowText(int number, const QString& title);
// The text after the first full stop, or the whole text when there is none.
QString KillTitleHead(const QString& rowText);
// The value of the decimal number at the start of text, 0 when there is none.
double LeadingNumber(const QString& text);
// The seconds a duration cell stands for: its minutes * 60 + its last two
// characters ("3:07" -> 187).
int32_t CellSeconds(const QString& durationCell);
// The probe's size estimate in kilobytes from the bit rate (bits per second)
// and the duration (ms), in single precision as the probe has always done:
// 128000 b/s for 240 s gives 3750.
int32_t EstimatedKilobytes(double bitsPerSecond, double milliseconds);

// The sums over the rows that the time and size read-out shows.
struct PlaylistSums {
    int32_t selectedSeconds = 0;
    int32_t totalSeconds = 0;
    float selectedMegabytes = 0;
    float totalMegabytes = 0;

    void Add(const QString& durationCell, const QString& sizeCell, bool selected);
    // "3:07/47:55"
    QString TimeText() const;
    // ".5 MB/12.3 MB"
    QString SizeToolTip() const;
};
