/*
 * Reads a record file whole and builds its replacement bytes; bytes read here, passed back as
 * fileBytes, let OverlayRecord keep a longer file's tail.
 */
#include "common/records/RecordFile.h"

#include <QFile>

namespace {
constexpr qint64 MaxFileBytes = 16 * 1024 * 1024;
}

bool ReadRecordFile(const QString& path, bool& exists, QByteArray& bytes)
{
    QFile file(path);
    exists = file.exists();
    bytes.clear();
    if (!exists)
        return true;
    if (!file.open(QIODevice::ReadOnly) || file.size() > MaxFileBytes)
        return false;
    bytes = file.readAll();
    // A short read counts as failure.
    return bytes.size() == file.size();
}

QByteArray OverlayRecord(const QByteArray& fileBytes, const QByteArray& own)
{
    // A 6-byte old file under a 10-byte own yields just own.
    if (fileBytes.size() <= own.size())
        return own;
    QByteArray bytes = fileBytes;
    bytes.replace(0, own.size(), own);
    return bytes;
}
