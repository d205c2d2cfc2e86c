/*
 * Encodes pictures as PNG bytes in memory, and writes byte arrays to disk through QSaveFile.
 */
#include "GeneratorOutput.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

QByteArray PngBytes(const QImage& picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !picture.save(&buffer, "PNG"))
        return {};
    return bytes;
}

bool WriteWhole(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    // The chain stops at the first failed step. An uncommitted QSaveFile leaves the target
    // untouched.
    return !bytes.isEmpty() && QDir().mkpath(QFileInfo(path).path()) && file.open(QIODevice::WriteOnly)
           && file.write(bytes) == bytes.size() && file.commit();
}
