/*
 * Reads and writes Conpath.dat's three length-prefixed UTF-8 fields through ReadRecordFile and
 * OverlayRecord. ReadConPathFile also flags a damaged file: one that exists but cannot be read, or
 * whose bytes are fewer than the record parsed from them needs. UpdateConPathFile loads the file
 * and lets the caller change the record. It then replaces the file with the record laid over the
 * old bytes.
 */
#include "common/records/ConPathRecord.h"

#include "common/records/AppGlobals.h"
#include "common/records/RecordFile.h"
#include "common/records/StoredText.h"
#include "platform/files/SafeReplace.h"

#include <QtEndian>

namespace {

using namespace ConPathLayout;

// Reads one field at offset; false when its length or its text is not wholly there.
bool readField(const QByteArray& bytes, qsizetype& offset, QString& field)
{
    if (offset + LengthWidth > bytes.size())
        return false;
    const quint16 length = qFromLittleEndian<quint16>(bytes.constData() + offset);
    // A length past the end fails the read rather than taking fewer bytes; e.g. length 10 at
    // offset 0 of a 7-byte file fails, since 2 + 10 > 7.
    if (offset + LengthWidth + length > bytes.size())
        return false;
    field = Utf8FromField(bytes.mid(offset + LengthWidth, length));
    offset += LengthWidth + length;
    return true;
}

void appendField(QByteArray& bytes, const QString& field)
{
    const QByteArray text = Utf8CutToWidth(field, MaxFieldBytes);
    char length[LengthWidth];
    // The cast cannot wrap, as the text was cut to MaxFieldBytes, 65,535.
    qToLittleEndian<quint16>(quint16(text.size()), length);
    bytes.append(length, LengthWidth);
    bytes.append(text);
}

}

ConPathRecord ParseConPathRecord(const QByteArray& bytes)
{
    ConPathRecord r;
    qsizetype offset = 0;
    readField(bytes, offset, r.InputPath) && readField(bytes, offset, r.OutputPath)
        && readField(bytes, offset, r.RipPath);
    return r;
}

QByteArray SerializeConPathRecord(const ConPathRecord& r)
{
    QByteArray bytes;
    appendField(bytes, r.InputPath);
    appendField(bytes, r.OutputPath);
    appendField(bytes, r.RipPath);
    return bytes;
}

QByteArray OverlayConPathRecord(const QByteArray& fileBytes, const ConPathRecord& record)
{
    return OverlayRecord(fileBytes, SerializeConPathRecord(record));
}

QString ConPathFilePath()
{
    return AppFile(QStringLiteral("Conpath.dat"));
}

ConPathFile ReadConPathFile()
{
    ConPathFile result;
    QByteArray bytes;
    if (!ReadRecordFile(ConPathFilePath(), result.exists, bytes)) {
        result.damaged = result.exists;
        return result;
    }
    result.record = ParseConPathRecord(bytes);
    // An empty file is a new one: three empty fields.
    if (!bytes.isEmpty() && SerializeConPathRecord(result.record).size() > bytes.size())
        result.damaged = true;
    return result;
}

bool UpdateConPathFile(const std::function<void(ConPathRecord&)>& change)
{
    const QString path = ConPathFilePath();
    bool exists = false;
    QByteArray bytes;
    if (!ReadRecordFile(path, exists, bytes))
        return false;
    ConPathRecord record = ParseConPathRecord(bytes);
    change(record);
    return ReplaceFileSafely(path, OverlayConPathRecord(bytes, record));
}
