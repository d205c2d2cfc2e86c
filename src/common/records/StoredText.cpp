#include "common/records/StoredText.h"

#include <QStringDecoder>

#include <algorithm>

#include <cstring>

namespace {

bool isContinuationByte(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The length of bytes without a trailing, incomplete UTF-8 sequence.
qsizetype completeLength(const QByteArray& bytes, qsizetype length)
{
    qsizetype start = length;
    while (start > 0 && isContinuationByte(bytes[start - 1]) && length - start < 3)
        --start;
    if (start == 0)
        return length;
    const unsigned char lead = static_cast<unsigned char>(bytes[start - 1]);
    const qsizetype needed = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    const qsizetype have = length - start + 1;
    return have < needed ? start - 1 : length;
}

// Where a field's blank and NUL padding begins. Most of a stored field is
// padding (a playlist row is a thousand bytes for a few dozen of text), so
// whole words of it are skipped at a time.
qsizetype PaddingStart(QByteArrayView field)
{
    constexpr quint64 Blanks = 0x2020202020202020ull;
    const char* data = field.data();
    qsizetype end = field.size();
    while (end >= qsizetype(sizeof(quint64))) {
        quint64 word;
        std::memcpy(&word, data + end - sizeof word, sizeof word);
        if (word != Blanks && word != 0)
            break;
        end -= sizeof word;
    }
    while (end > 0 && (data[end - 1] == ' ' || data[end - 1] == '\0'))
        --end;
    return end;
}

}

QString DecodeStoredText(QByteArrayView bytes)
{
    // Plain ASCII reads alike in both encodings and has no byte-order mark.
    if (QtPrivate::isAscii(QLatin1StringView(bytes.data(), bytes.size())))
        return QString::fromLatin1(bytes);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;
    QStringDecoder windows1252("windows-1252", QStringDecoder::Flag::ConvertInitialBom);
    if (windows1252.isValid())
        return windows1252(bytes);
    return QString::fromLatin1(bytes);
}

QByteArray Utf8CutToWidth(const QString& text, qsizetype maxBytes)
{
    QByteArray bytes = text.toUtf8();
    if (bytes.size() <= maxBytes)
        return bytes;
    bytes.truncate(completeLength(bytes, std::max<qsizetype>(0, maxBytes)));
    return bytes;
}

QString Utf8FromField(const QByteArray& bytes)
{
    return QString::fromUtf8(bytes.left(completeLength(bytes, bytes.size())));
}

QByteArray EncodeFixedField(const QString& value, qsizetype width, QByteArrayView endMark)
{
    QByteArray field(std::max<qsizetype>(width, 0), Qt::Uninitialized);
    EncodeFixedFieldInto(field.data(), value, width, endMark);
    return field;
}

void EncodeFixedFieldInto(char* field, const QString& value, qsizetype width, QByteArrayView endMark)
{
    if (width <= 0)
        return;
    const qsizetype room = width - endMark.size();
    qsizetype length = 0;
    // Plain ASCII that fits, the usual value, needs no encoded copy.
    if (value.size() <= room && QtPrivate::isAscii(QStringView(value))) {
        for (const QChar c : value)
            field[length++] = char(c.unicode());
    } else {
        const QByteArray bytes = Utf8CutToWidth(value, room);
        length = bytes.size();
        std::memcpy(field, bytes.constData(), size_t(length));
    }
    // A field narrower than its end mark holds what of the mark fits.
    const qsizetype mark = std::min(endMark.size(), width - length);
    if (mark > 0)  // an empty mark may have no bytes at all
        std::memcpy(field + length, endMark.data(), size_t(mark));
    std::memset(field + length + mark, ' ', size_t(width - length - mark));
}

QString DecodeFixedField(QByteArrayView field, QByteArrayView endMark)
{
    QByteArrayView value = field.first(PaddingStart(field));
    if (!endMark.isEmpty() && value.endsWith(endMark))
        value.chop(endMark.size());
    return DecodeStoredText(value);
}
