/*
 * Makes the texts of a playlist row's cells from numbers and reads numbers back from them. Both
 * readers go through leadingValue, a hand-written parser of blanks, sign, digits and a fraction
 * into a double, and then clampToInt32, which brings the rounded result into the 32-bit range. The
 * writers put their characters into a stack buffer with std::to_chars and turn it into one Latin-1
 * string.
 */
#include "playlist/formats/RowCells.h"

#include "playlist/formats/PlaylistEntry.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

qint32 clampToInt32(double value)
{
    // std::clamp passes NaN through, and casting NaN to an integer is undefined, so NaN is caught
    // first. A very long run of digits can reach infinity, which the clamp turns into the end of
    // the range.
    if (std::isnan(value))
        return 0;
    constexpr double lowest = std::numeric_limits<qint32>::min();
    constexpr double highest = std::numeric_limits<qint32>::max();
    return static_cast<qint32>(std::clamp(value, lowest, highest));
}

// The leading decimal number as a double, unrounded.
double leadingValue(QStringView text)
{
    qsizetype i = 0;
    // Only spaces are skipped, so " -3.75x" gives -3.75 while a leading tab gives 0. There is no
    // exponent either, so "2e3" gives 2.
    while (i < text.size() && text[i] == u' ')
        ++i;
    double sign = 1.0;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        if (text[i] == u'-')
            sign = -1.0;
        ++i;
    }
    double value = 0.0;
    while (i < text.size() && text[i] >= u'0' && text[i] <= u'9') {
        value = value * 10.0 + (text[i].unicode() - u'0');
        ++i;
    }
    if (i < text.size() && text[i] == u'.') {
        ++i;
        double scale = 0.1;
        while (i < text.size() && text[i] >= u'0' && text[i] <= u'9') {
            value += (text[i].unicode() - u'0') * scale;
            scale /= 10.0;
            ++i;
        }
    }
    return sign * value;
}

}

qint32 LeadingNumber(QStringView text)
{
    // Under the default rounding mode std::nearbyint sends halves to even: "2.5" gives 2 and "3.5"
    // gives 4.
    return clampToInt32(std::nearbyint(leadingValue(text)));
}

qint32 GetMusicSec(QStringView duration)
{
    const qsizetype colon = duration.indexOf(u':');
    if (colon < 0)
        return LeadingNumber(duration);
    // The sign belongs to the minutes only, and the sum is rounded once: "-1:30" gives -60 + 30 =
    // -30, and "1.5:10" gives 90 + 10 = 100.
    const double total
        = leadingValue(duration.first(colon)) * 60.0 + leadingValue(duration.sliced(colon + 1));
    return clampToInt32(std::nearbyint(total));
}

// The texts below are made once a row of every playlist read: each is put
// together in place and becomes a string in one allocation.
QString DurationText(qint64 seconds)
{
    // Minutes round down, the seconds keep the sign of the total: -1 reads -1:-01.
    const qint64 minutes = seconds >= 0 ? seconds / 60 : -((-seconds + 59) / 60);
    // % truncates toward zero, so rest keeps the sign of seconds: -61 gives minutes -((61 + 59) /
    // 60) = -2 and rest -1, written "-2:-01".
    const qint64 rest = seconds % 60;
    // A 64-bit value takes at most 20 characters, inside the limit of 24, and the colon, sign and
    // two digits that follow still fit in 32.
    char text[32];
    char* end = std::to_chars(text, text + 24, minutes).ptr;
    *end++ = ':';
    if (rest < 0)
        *end++ = '-';
    *end++ = char('0' + std::abs(rest) / 10);
    *end++ = char('0' + std::abs(rest) % 10);
    return QString::fromLatin1(text, end - text);
}

QString SizeText(qint64 kilobytes)
{
    // Tenths of a megabyte, halves rounded away from zero: 3750 / 1024 * 10 = 36.6, which rounds
    // to 37 and is written "3.7m".
    const double tenths = std::round(static_cast<double>(kilobytes) / 1024.0 * 10.0);
    const qint64 whole = static_cast<qint64>(tenths) / 10;
    const qint64 decimal = static_cast<qint64>(tenths) % 10;
    char text[48];
    char* end = std::to_chars(text, text + 24, whole).ptr;
    *end++ = '.';
    end = std::to_chars(end, text + 46, decimal).ptr;
    *end++ = 'm';
    return QString::fromLatin1(text, end - text);
}

QString TypeCell(const QString& fileName)
{
    // A name shorter than four characters is taken whole before its first character is dropped:
    // "ab" gives "b", and an empty name gives an empty cell.
    return fileName.right(4).toLower().mid(1);
}

qint32 PlaylistEntry::seconds() const
{
    // Worked out from the duration text at each call rather than stored: "4:05" gives 245.
    return GetMusicSec(duration);
}
