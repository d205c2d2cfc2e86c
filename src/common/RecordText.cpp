/*
 * Cuts UTF-8 on character boundaries. completeLength looks back over at most three trailing
 * continuation bytes to their lead byte. It drops the whole character when fewer bytes follow the
 * lead than the lead calls for.
 */
#include "common/RecordText.h"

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
    // E.g. a 3-byte lead with one continuation byte after it: have 2 < needed 3, so the length
    // ends just before the lead.
    return have < needed ? start - 1 : length;
}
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
