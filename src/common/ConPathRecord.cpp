/*
 * Reads and writes Conpath.dat as three length-prefixed UTF-8 fields. ReadConPathFile and
 * UpdateConPathFile both load the file whole through readFileBytes and decode it with
 * ParseConPathRecord. The update lets the caller change the record, lays the new bytes over the
 * start of the old ones and replaces the file through ReplaceFileSafely. A failed read leaves the
 * file untouched.
 */
#include "common/ConPathRecord.h"

#include "common/AppGlobals.h"
#include "common/FileSafety.h"
#include "common/RecordText.h"

#include <QFile>
#include <QtEndian>

namespace {

using namespace ConPathLayout;

// The record is at most a few hundred kilobytes; a far larger file is not
// ours to rewrite in memory.
constexpr qint64 MaxFileBytes = 16 * 1024 * 1024;

// Reads one field at offset; false when its length or its text is not wholly there.
bool readField(const QByteArray& bytes, qsizetype& offset, QString& field)
{
    if (offset + LengthWidth > bytes.size())
        return false;
    const quint16 length = qFromLittleEndian<quint16>(bytes.constData() + offset);
    // A length that runs past the end fails the read rather than taking fewer bytes; e.g. length
    // 10 at offset 0 of a 7-byte file fails, since 2 + 10 > 7.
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
    qToLittleEndian<quint16>(quint16(text.size()), length);
    bytes.append(length, LengthWidth);
    bytes.append(text);
}

// The file's bytes (none when missing); false when it exists but cannot be read whole.
bool readFileBytes(const QString& path, bool& exists, QByteArray& bytes)
{
    QFile file(path);
    exists = file.exists();
    bytes.clear();
    if (!exists)
        return true;
    if (!file.open(QIODevice::ReadOnly) || file.size() > MaxFileBytes)
        return false;
    bytes = file.readAll();
    // A short read counts as failure, so an update never rewrites the file from only part of it.
    return bytes.size() == file.size();
}

}

ConPathRecord ParseConPathRecord(const QByteArray& bytes)
{
    ConPathRecord r;
    qsizetype offset = 0;
    // The chain stops at the first field that does not fit; that field and the ones after it keep
    // their default empty text.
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
    const QByteArray own = SerializeConPathRecord(record);
    // A file no longer than the new record is replaced by it outright; a longer one keeps its tail
    // past the record.
    if (fileBytes.size() <= own.size())
        return own;
    QByteArray bytes = fileBytes;
    bytes.replace(0, own.size(), own);
    return bytes;
}

QString ConPathFilePath()
{
    return AppFile(QStringLiteral("Conpath.dat"));
}

ConPathFile ReadConPathFile()
{
    ConPathFile result;
    QByteArray bytes;
    // When the file cannot be read whole, the record stays all empty, while exists still tells
    // whether the file is there.
    if (readFileBytes(ConPathFilePath(), result.exists, bytes))
        result.record = ParseConPathRecord(bytes);
    return result;
}

bool UpdateConPathFile(const std::function<void(ConPathRecord&)>& change)
{
    const QString path = ConPathFilePath();
    bool exists = false;
    QByteArray bytes;
    if (!readFileBytes(path, exists, bytes))
        return false;
    ConPathRecord record = ParseConPathRecord(bytes);
    change(record);
    return ReplaceFileSafely(path, OverlayConPathRecord(bytes, record));
}
