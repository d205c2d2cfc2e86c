#pragma once
// The texts of a playlist row and of the playlist's sums: the row text
// "N.Title", the probe's arithmetic and the time and size read-out. The cell
// texts themselves (duration, size, type) are in formats/RowCells.h.
// Seconds are 32-bit throughout, so that long files and long lists add up.

#include <QString>

#include <cstdint>

// Cell 1 from a probed duration in milliseconds (3 min 7.5 s -> "3:07").
QString ProbeDurationText(double milliseconds);
// The read-out's megabyte text: one decimal, no "0" before the point
// (0.5 -> ".5", 12 -> "12.0").
QString MegabyteText(double megabytes);
// The row text: the number, a full stop and the title.
QString RowText(int number, const QString& title);
// The text after the first full stop, or the whole text when there is none.
QString KillTitleHead(const QString& rowText);
// The value of the decimal number at the start of text, fraction kept
// ("3.7m" -> 3.7), 0 when there is none.
double LeadingDecimal(const QString& text);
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
