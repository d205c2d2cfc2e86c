// recorder.ini, an image recorder's description, over any bytes.

#include "platform/cd/virtual/RecorderIni.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("recorder.ini")));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        __builtin_trap();
    file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    file.close();
    RecorderIni ini;
    const QString error = ReadRecorderIni(folder.path(), ini);
    // A description that reads names a disc type the recorders know.
    if (error.isEmpty() && (ini.discType < 0 || ini.discType > 8))
        __builtin_trap();
    return 0;
}
