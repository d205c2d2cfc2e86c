// cdgrabber.ini, the local album file, over any bytes: reading it never
// fails hard, and an album saved into it reads back.

#include "platform/cd/query/LocalAlbumFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("cdgrabber.ini"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        __builtin_trap();
    file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    file.close();
    const QString discId = QStringLiteral("0e003c03");
    AlbumInfo read;
    QString error;
    ReadLocalAlbum(path, discId, read, error);
    const AlbumInfo album{QStringLiteral("Artist"), QStringLiteral("Album"), QStringLiteral("Rock"), 1999,
                          {QStringLiteral("One"), QStringLiteral("Two")}};
    if (!SaveLocalAlbum(path, discId, album, error))
        return 0;
    // A save counts only when the album reads back.
    if (ReadLocalAlbum(path, discId, read, error) != LocalAlbumResult::Found || !(read == album))
        __builtin_trap();
    return 0;
}
