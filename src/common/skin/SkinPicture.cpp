#include "common/skin/SkinPicture.h"

#include "common/skin/SkinPictureFile.h"

#include <QResource>

QPixmap SkinPicture(const QString& name)
{
    const QResource resource(QStringLiteral(":/skin/%1.pixels").arg(name));
    if (!resource.isValid())
        return {};
    // The build stores the pictures uncompressed, so this reads them in place.
    return QPixmap::fromImage(SkinPictureFile::Decode(resource.uncompressedData()));
}
