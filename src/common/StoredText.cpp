#include "common/StoredText.h"

#include "common/RecordText.h"

#include <QStringDecoder>

QString DecodeStoredText(QByteArrayView bytes)
{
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
    qsizetype end = field.size();
    while (end > 0 && (field[end - 1] == ' ' || field[end - 1] == '\0'))
        --end;
    QByteArrayView value = field.first(end);
    if (!endMark.isEmpty() && value.endsWith(endMark))
        value.chop(endMark.size());
    return DecodeStoredText(value);
}
