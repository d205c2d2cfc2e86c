#include "common/skin/SkinPicture.h"

#include "common/skin/SkinPictureFile.h"

#include <QResource>

QPixmap SkinPicture(const QString& name)
{
    const QResource resource(QStringLiteral(":/skin/%1.pixels").arg(name));
    if (!resource.isValid())
        return {};
    // The build stores the pictures uncompressed, so the pixmap paints from
    // the program's own bytes: nothing is copied or converted (the pictures
    // are stored in the pixmaps' own formats).
    if (resource.compressionAlgorithm() == QResource::NoCompression)
        return QPixmap::fromImage(
            SkinPictureFile::View(QByteArrayView(reinterpret_cast<const char*>(resource.data()), resource.size())));
    return QPixmap::fromImage(SkinPictureFile::Decode(resource.uncompressedData()));
}
