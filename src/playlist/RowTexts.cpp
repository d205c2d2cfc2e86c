#include "playlist/RowTexts.h"

#include "playlist/formats/RowCells.h"

#include <charconv>
#include <cmath>

namespace {

// Rounds to one decimal place, halves away from zero, and splits the result
// into its whole part and its decimal digit.
struct OneDecimal {
    int64_t whole;
    int digit;
};

OneDecimal roundOneDecimal(double value)
{
    const int64_t tenths = static_cast<int64_t>(std::round(value * 10.0));
    return {tenths / 10, static_cast<int>(std::llabs(tenths % 10))};
}

QString twoDigits(int32_t value)
{
    // At least two digits, the sign in front: -1 -> "-01".
    QString digits = QString::number(std::abs(static_cast<int64_t>(value))).rightJustified(2, QLatin1Char('0'));
    return value < 0 ? QLatin1Char('-') + digits : digits;
}

}

QString ProbeDurationText(double milliseconds)
{
    const int64_t minutes = static_cast<int64_t>(std::floor(milliseconds / 60000.0));
    const int64_t seconds = static_cast<int64_t>(std::floor(milliseconds / 1000.0)) - 60 * minutes;
    return QString::number(minutes) + QLatin1Char(':') + twoDigits(static_cast<int32_t>(seconds));
}

QString MegabyteText(double megabytes)
{
    const OneDecimal mb = roundOneDecimal(megabytes);
    const QString whole = mb.whole == 0 ? QString() : QString::number(mb.whole);
    return whole + QLatin1Char('.') + QString::number(mb.digit);
}

QString RowText(int number, const QString& title)
{
    // Made in one piece: a long playlist makes one of these a row.
    char digits[16];
    const qsizetype length = std::to_chars(digits, digits + sizeof digits, number).ptr - digits;
    QString text;
    text.reserve(length + 1 + title.size());
    text.append(QLatin1StringView(digits, length)).append(QLatin1Char('.')).append(title);
    return text;
}

QString KillTitleHead(const QString& rowText)
{
    const qsizetype dot = rowText.indexOf(QLatin1Char('.'));
    return dot < 0 ? rowText : rowText.mid(dot + 1);
}

double LeadingDecimal(const QString& text)
{
    // A sign, digits and one decimal point, as far as they go.
    qsizetype end = 0;
    if (end < text.size() && (text[end] == QLatin1Char('-') || text[end] == QLatin1Char('+')))
        ++end;
    bool point = false;
    bool digits = false;
    for (; end < text.size(); ++end) {
        const QChar c = text[end];
        if (c.isDigit() && c.unicode() < 128)
            digits = true;
        else if (c == QLatin1Char('.') && !point)
            point = true;
        else
            break;
    }
    if (!digits)
        return 0;
    // The sums parse every row's size on each click: the short numbers that
    // sizes are go through from_chars, which rounds as correctly as
    // QString::toDouble but without its locale machinery. A number too long
    // for that buffer keeps toDouble's own overflow handling.
    char ascii[32];
    const qsizetype begin = text[0] == QLatin1Char('+') ? 1 : 0;
    if (end - begin <= qsizetype(sizeof ascii)) {
        for (qsizetype i = begin; i < end; ++i)
            ascii[i - begin] = static_cast<char>(text[i].unicode());
        double value = 0;
        const auto [last, error] = std::from_chars(ascii, ascii + (end - begin), value);
        if (error == std::errc() && last == ascii + (end - begin))
            return value;
    }
    return text.left(end).toDouble();
}

int32_t EstimatedKilobytes(double bitsPerSecond, double milliseconds)
{
    const float kilobits = static_cast<float>(bitsPerSecond / 1024.0);
    const float seconds = static_cast<float>(milliseconds / 1000.0);
    const float kilobytes = seconds * kilobits / 8.0f;
    return static_cast<int32_t>(std::floor(kilobytes));
}

void PlaylistSums::Add(const QString& durationCell, const QString& sizeCell, bool selected)
{
    const float megabytes = static_cast<float>(LeadingDecimal(sizeCell));
    const int32_t seconds = GetMusicSec(durationCell);
    totalMegabytes += megabytes;
    totalSeconds += seconds;
    if (selected) {
        selectedMegabytes += megabytes;
        selectedSeconds += seconds;
    }
}

QString PlaylistSums::TimeText() const
{
    return DurationText(selectedSeconds) + QLatin1Char('/') + DurationText(totalSeconds);
}

QString PlaylistSums::SizeToolTip() const
{
    return MegabyteText(selectedMegabytes) + QStringLiteral(" MB/") + MegabyteText(totalMegabytes)
           + QStringLiteral(" MB");
}
