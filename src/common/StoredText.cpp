#include "common/StoredText.h"

#include "common/RecordText.h"

#include <QStringDecoder>

#include <cstring>

namespace {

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

QByteArray EncodeFixedField(const QString& value, qsizetype width, QByteArrayView endMark)
{
    QByteArray field = Utf8CutToWidth(value, width - endMark.size());
    field.append(endMark.data(), endMark.size());
    if (field.size() > width)  // a field narrower than its end mark
        field.truncate(width);
    field.append(width - field.size(), ' ');
    return field;
}

QString DecodeFixedField(QByteArrayView field, QByteArrayView endMark)
{
    QByteArrayView value = field.first(PaddingStart(field));
    if (!endMark.isEmpty() && value.endsWith(endMark))
        value.chop(endMark.size());
    return DecodeStoredText(value);
}
