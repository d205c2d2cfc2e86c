// associateupdate.src over any bytes: reading it, and writing a record into
// it, which must read back and leave every other byte as it was.

#include "common/records/UpdateSettings.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace {

QByteArray ReadAllOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir folder;
    const QString path = folder.filePath("associateupdate.src");
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
            return 0;
    }
    const UpdateSettings read = ReadUpdateSettings(path);
    UpdateSettings changed{int16_t(~read.AutoCheck), int16_t(read.Shown + 1)};
    if (!WriteUpdateSettings(changed, path))
        return 0;
    const UpdateSettings back = ReadUpdateSettings(path);
    if (back.AutoCheck != changed.AutoCheck || back.Shown != changed.Shown)
        __builtin_trap();
    // Bytes before the record stay; after it, the old tail stays too.
    const QByteArray after = ReadAllOf(path);
    constexpr qsizetype recordOffset = 29999;
    if (after.left(std::min<qsizetype>(bytes.size(), recordOffset)) != bytes.left(recordOffset)
        || (bytes.size() > recordOffset + 4 && after.mid(recordOffset + 4) != bytes.mid(recordOffset + 4)))
        __builtin_trap();
    return 0;
}
