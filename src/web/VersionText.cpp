/*
 * Turns the update-check text and the local version into comparable whole numbers and builds the
 * texts shown. readNumber takes the decimal number at the start of a text, blanks anywhere
 * ignored. LocalVersionNumber joins the scaled version and the build digits, and
 * NewestVersionNumber reads eight characters after '@'. ReadVersionText compares the two and picks
 * the notes to show, while VersionTextOf turns a number back into "Vx.yy ( Build ... )".
 */
#include "web/VersionText.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace {

const QString ProductName = QStringLiteral("Tunemill");

bool isSkipped(QChar c)
{
    // Carriage returns are not skipped and end a number.
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n');
}

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The longest prefix of the text (blanks left out) that forms a decimal number.
std::string numberPrefix(const QString& text)
{
    // Blanks are removed everywhere, so "1 2.5" reads as 12.5.
    QString packed;
    for (QChar c : text)
        if (!isSkipped(c))
            packed += c;

    std::string out;
    int i = 0;
    const int n = packed.size();
    if (i < n && (packed[i] == QLatin1Char('-') || packed[i] == QLatin1Char('+')))
        out += char(packed[i++].toLatin1());
    bool digits = false;
    while (i < n && isDigit(packed[i])) {
        out += char(packed[i++].toLatin1());
        digits = true;
    }
    if (i < n && packed[i] == QLatin1Char('.')) {
        out += '.';
        ++i;
        while (i < n && isDigit(packed[i])) {
            out += char(packed[i++].toLatin1());
            digits = true;
        }
    }
    // A sign or dot without digits gives an empty prefix and so 0.
    if (!digits)
        return {};
    // An exponent counts only when at least one digit follows its letter.
    if (i < n && QString(QStringLiteral("EeDd")).contains(packed[i])) {
        int j = i + 1;
        // A "D" exponent is written as "e" for strtod: "1.5D3" reads as 1500, "2E" as 2.
        std::string exponent = "e";
        if (j < n && (packed[j] == QLatin1Char('-') || packed[j] == QLatin1Char('+')))
            exponent += char(packed[j++].toLatin1());
        bool expDigits = false;
        while (j < n && isDigit(packed[j])) {
            exponent += char(packed[j++].toLatin1());
            expDigits = true;
        }
        if (expDigits)
            out += exponent;
    }
    return out;
}

double readNumber(const QString& text)
{
    const std::string prefix = numberPrefix(text);
    return prefix.empty() ? 0.0 : std::strtod(prefix.c_str(), nullptr);
}

int32_t toInt32OrZero(double value)
{
    // Non-finite values and values outside int32_t, such as "3e10", give 0.
    if (!std::isfinite(value))
        return 0;
    // Rounded in the current mode, by default to even: 2.5 gives 2.
    const double rounded = std::nearbyint(value);
    if (rounded < std::numeric_limits<int32_t>::min() || rounded > std::numeric_limits<int32_t>::max())
        return 0;
    return static_cast<int32_t>(rounded);
}

// Mid$ with a cut of negative length skipped: the text then stays as it was.
QString cutOrKeep(const QString& text, qsizetype from, qsizetype length)
{
    if (length < 0)
        return text;
    return text.mid(from, length);
}

QString notesOf(const QString& text)
{
    // Without '#', the text less its last character; with it, the text between '#' and the last
    // character: "x#ab/cd!" gives "ab/cd".
    const qsizetype hash = text.indexOf(QLatin1Char('#'));
    QString notes = hash < 0 ? cutOrKeep(text, 0, text.size() - 1)
                             : cutOrKeep(text, hash + 1, text.size() - hash - 2);
    // "ab/cd" becomes two lines, "ab" and "cd".
    notes.replace(QLatin1Char('/'), QLatin1Char('\r'));
    return notes;
}

// What the notes show when nothing newer exists.
QString notNewerNotes(const QString& notes)
{
    // Without "-*", the first and last characters are dropped; with it, "a-*bc!" gives "bc".
    const qsizetype mark = notes.indexOf(QStringLiteral("-*"));
    if (mark < 0)
        return cutOrKeep(notes, 1, notes.size() - 2);
    return cutOrKeep(notes, mark + 2, notes.size() - mark - 3);
}

}

int32_t ReadWholeNumber(const QString& text)
{
    return toInt32OrZero(readNumber(text));
}

int32_t LocalVersionNumber(const QString& appVersion, int32_t appBuild)
{
    // "V5.3" gives 5.3 x 100 = 530, and with build 12 the digits "53012", so 53012.
    if (appVersion.size() != 4 && appVersion.size() != 5)
        return 0;
    const double scaled = readNumber(appVersion.mid(1)) * 100;
    // 15 significant digits, so that 5.3 * 100 reads back as 530.
    const QString digits = QString::number(scaled, 'g', 15) + QString::number(appBuild);
    return ReadWholeNumber(digits);
}

int32_t NewestVersionNumber(const QString& text)
{
    const qsizetype at = text.indexOf(QLatin1Char('@'));
    // "abc@12345678xyz" gives 12345678; without '@' the first eight characters are read.
    return ReadWholeNumber(at < 0 ? text.left(8) : text.mid(at + 1, 8));
}

QString VersionTextOf(int32_t number)
{
    const QString digits = QString::number(number);
    // 53012 gives "V5.30", chopped to "V5.3", then "V5.3 ( Build 12 )"; only one trailing zero is
    // dropped.
    QString text = QLatin1Char('V') + digits.mid(0, 1) + QLatin1Char('.') + digits.mid(1, 2);
    if (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    return text + QStringLiteral(" ( Build ") + digits.mid(3, 5) + QStringLiteral(" )");
}

VersionFinding ReadVersionText(const QString& text, int32_t localNumber)
{
    VersionFinding finding;
    finding.newestNumber = NewestVersionNumber(text);
    // Only a strictly greater number counts as newer; equal or unreadable numbers do not.
    finding.newer = localNumber < finding.newestNumber;
    const QString notes = notesOf(text);
    if (finding.newer) {
        finding.versionText = VersionTextOf(finding.newestNumber);
        finding.notes = QStringLiteral("Product: ") + ProductName + QStringLiteral("\r\n")
                        + QStringLiteral("Version Number: ") + finding.versionText
                        + QStringLiteral("\r\n") + notes;
    } else {
        // Without a newer version the notes get no product or version header.
        finding.notes = notNewerNotes(notes);
    }
    return finding;
}
