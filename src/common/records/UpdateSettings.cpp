/*
 * Reads and writes the 4-byte update record at offset 29999 of associateupdate.src. Reading
 * returns a zeroed record unless the whole record is present. Writing reads the entire file, pads
 * it with zeros, patches the two fields in place and hands the result to ReplaceFileSafely.
 */
#include "common/records/UpdateSettings.h"

#include "common/records/AppGlobals.h"
#include "platform/files/SafeReplace.h"

#include <QFile>
#include <QtEndian>

namespace {
// Byte position 30000 counted from 1; two little-endian 16-bit fields.
constexpr qint64 RecordOffset = 29999;
constexpr qint64 RecordSize = 4;
// 29999 + 4 = 30003, the smallest file size that holds the whole record.
constexpr qint64 RecordEnd = RecordOffset + RecordSize;
}

QString UpdateSettingsPath()
{
    return AppFile(QStringLiteral("associateupdate.src"));
}

UpdateSettings ReadUpdateSettings(const QString& path)
{
    QFile file(path);
    // A 30002-byte file fails the size test and reads as zeros, though its seek would succeed.
    if (!file.open(QIODevice::ReadOnly) || file.size() < RecordEnd || !file.seek(RecordOffset))
        return {};
    const QByteArray bytes = file.read(RecordSize);
    if (bytes.size() != RecordSize)
        return {};
    UpdateSettings record;
    record.AutoCheck = qFromLittleEndian<qint16>(bytes.constData());
    record.Shown = qFromLittleEndian<qint16>(bytes.constData() + 2);
    return record;
}

bool WriteUpdateSettings(const UpdateSettings& record, const QString& path)
{
    QByteArray bytes;
    QFile file(path);
    if (file.exists()) {
        if (!file.open(QIODevice::ReadOnly))
            return false;
        bytes = file.readAll();
        // A short read returns false before ReplaceFileSafely is reached, so the file is left as
        // it was.
        if (bytes.size() != file.size())
            return false;
        file.close();
    }
    if (bytes.size() < RecordEnd)
        bytes.append(QByteArray(RecordEnd - bytes.size(), '\0'));
    qToLittleEndian<qint16>(record.AutoCheck, bytes.data() + RecordOffset);
    qToLittleEndian<qint16>(record.Shown, bytes.data() + RecordOffset + 2);
    return ReplaceFileSafely(path, bytes);
}
