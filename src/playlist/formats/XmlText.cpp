/*
 * Escapes and decodes the XML character references of ASX text, which is handled line by line.
 * Decoding copies the text until it meets an "&". It then looks for a ";" within a short window
 * and matches the text between them against the five named entities, then as a numeric reference.
 * When neither matches, only the "&" itself is copied, and the scan goes on from the next
 * character.
 */
#include "playlist/formats/XmlText.h"

#include <algorithm>
#include <array>

namespace {

// One named reference and the single character it stands for.
struct NamedEntity {
    QLatin1StringView name;  // between "&" and ";"
    char16_t character;
};

constexpr std::array<NamedEntity, 5> NamedEntities{{
    {QLatin1StringView("amp"), u'&'},
    {QLatin1StringView("lt"), u'<'},
    {QLatin1StringView("gt"), u'>'},
    {QLatin1StringView("quot"), u'"'},
    {QLatin1StringView("apos"), u'\''},
}};

// The longest reference worth looking at: "&#x10FFFF;" and a little room.
constexpr qsizetype LongestReference = 12;

// The text of a numeric reference ("#65", "#x41") as characters, or empty.
QString numericReference(QStringView body)
{
    // The body excludes both the "&" and the ";", so "&#;" leaves a body of one character and is
    // refused here.
    if (body.size() < 2 || body[0] != u'#')
        return {};
    bool ok = false;
    const bool hex = body[1] == u'x' || body[1] == u'X';
    const QStringView digits = body.sliced(hex ? 2 : 1);
    // A reference must begin with a digit, so "&#-1;" and "&#+65;" stay as they are written.
    if (digits.isEmpty() || digits[0] == u'+' || digits[0] == u'-')
        return {};
    const uint code = digits.toUInt(&ok, hex ? 16 : 10);
    // Zero, values past the Unicode range and surrogate halves are not characters, so "&#xD800;"
    // stays as text.
    const bool usable = ok && code != 0 && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF);
    if (!usable)
        return {};
    const char32_t character = code;
    return QString::fromUcs4(&character, 1);
}

}

QString EscapeXmlText(const QString& text)
{
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        // An apostrophe is written as it stands, so an escaped value fits between double quotes or
        // between tags.
        case u'&': escaped += QLatin1String("&amp;"); break;
        case u'<': escaped += QLatin1String("&lt;"); break;
        case u'>': escaped += QLatin1String("&gt;"); break;
        case u'"': escaped += QLatin1String("&quot;"); break;
        default: escaped += c;
        }
    }
    return escaped;
}

QString DecodeXmlText(const QString& text)
{
    // Text with no "&" has nothing to decode and is returned as it is.
    if (!text.contains(QLatin1Char('&')))
        return text;
    QString decoded;
    decoded.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        if (text[i] != u'&') {
            decoded += text[i++];
            continue;
        }
        // Only a short stretch is searched, so a line of bare "&" stays linear.
        const QStringView window = QStringView(text).sliced(i + 1).first(
            std::min(LongestReference, text.size() - i - 1));
        const qsizetype found = window.indexOf(u';');
        const qsizetype semicolon = found < 0 ? -1 : i + 1 + found;
        QString replacement;
        // An empty body, as in "&;", matches no entity and no number, so the "&" is kept.
        if (semicolon > i) {
            const QStringView body = QStringView(text).sliced(i + 1, semicolon - i - 1);
            for (const NamedEntity& entity : NamedEntities)
                if (body == entity.name)
                    replacement = QChar(entity.character);
            if (replacement.isEmpty())
                replacement = numericReference(body);
        }
        if (replacement.isEmpty()) {
            // Only the "&" is copied, so a reference that starts at the next character still
            // decodes: "&&amp;" gives "&&".
            decoded += text[i++];
        } else {
            decoded += replacement;
            // The scan resumes after the ";" and never reads its own output, so "&amp;lt;" gives
            // "&lt;" and not "<".
            i = semicolon + 1;
        }
    }
    return decoded;
}
