#include "common/skin/SkinPicture.h"
#include "common/skin/SkinPictureFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QResource>
#include <QtEndian>

#include <utility>
#include <vector>

namespace {

QImage TwoByThree(QImage::Format format)
{
    QImage picture(2, 3, format);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 2; ++x)
            picture.setPixel(x, y, qRgba(10 * x, 20 * y, 30, format == QImage::Format_RGB32 ? 255 : 40 * y));
    return picture;
}

// Takes the bytes by value, so each bad case patches its own copy of the good bytes.
QByteArray WithNumber(QByteArray bytes, int offset, quint32 value)
{
    qToLittleEndian<quint32>(value, bytes.data() + offset);
    return bytes;
}

}

TEST(SkinPictureFileTest, PicturesComeBackPixelForPixelInTheirFormat)
{
    for (const QImage::Format format :
         {QImage::Format_RGB32, QImage::Format_ARGB32, QImage::Format_ARGB32_Premultiplied}) {
        const QImage picture = TwoByThree(format);
        const QImage back = SkinPictureFile::Decode(SkinPictureFile::Encode(picture));
        EXPECT_EQ(back.format(), format);
        EXPECT_EQ(back, picture);
        // Read in place, and copied where the rows lie off a 4-byte boundary.
        const QByteArray bytes = SkinPictureFile::Encode(picture);
        const QImage view = SkinPictureFile::View(bytes);
        // The view's first pixel sits right after the header inside bytes, which shows that no
        // copy was made; bytes must stay alive as long as the view.
        EXPECT_EQ(view.constBits(), reinterpret_cast<const uchar*>(bytes.constData()) + SkinPictureFile::HeaderSize);
        EXPECT_EQ(view, picture);
        const QByteArray shifted = ' ' + bytes;
        // Prepending one byte and slicing it off shifts the data by one, so View must copy it to
        // bring the rows back onto a 4-byte boundary, which the address check below confirms.
        const QImage moved = SkinPictureFile::View(QByteArrayView(shifted).sliced(1));
        EXPECT_EQ(moved, picture);
        EXPECT_EQ(reinterpret_cast<quintptr>(moved.constBits()) % 4, 0u);
    }
    // Not a 32-bit picture: nothing to store.
    EXPECT_TRUE(SkinPictureFile::Encode(TwoByThree(QImage::Format_RGB32).convertToFormat(QImage::Format_RGB888))
                    .isEmpty());
}

TEST(SkinPictureFileTest, BytesThatHoldNoPictureGiveNone)
{
    const QByteArray good = SkinPictureFile::Encode(TwoByThree(QImage::Format_RGB32));
    // Each row of the 2-pixel-wide picture is 2 × 4 = 8 bytes, so dropping 8 bytes removes exactly
    // one row; a single extra byte is also rejected, so the length must match exactly.
    const std::vector<std::pair<const char*, QByteArray>> bad = {
        {"empty", QByteArray()},
        {"header only, cut", good.first(10)},
        {"a row short", good.first(good.size() - 8)},
        {"a byte long", good + '\0'},
        {"foreign mark", QByteArray("PNG!") + good.sliced(4)},
        {"no width", WithNumber(good, 4, 0)},
        {"huge height", WithNumber(good, 8, 0xffffffffu)},
        {"24-bit format", WithNumber(good, 12, QImage::Format_RGB888)},
        {"no such format", WithNumber(good, 12, 1000)},
    };
    for (const auto& [what, bytes] : bad) {
        EXPECT_TRUE(SkinPictureFile::Decode(bytes).isNull()) << what;
        EXPECT_TRUE(SkinPictureFile::View(bytes).isNull()) << what;
    }
}

TEST(SkinPictureTest, BuiltInPicturesKeepTheirTransparency)
{
    EXPECT_TRUE(SkinPicture("icon").hasAlphaChannel());
    // "icon" keeps its alpha, "sheet" has none, and an unknown name gives a null pixmap.
    EXPECT_FALSE(SkinPicture("sheet").hasAlphaChannel());
    EXPECT_TRUE(SkinPicture("no-such-picture").isNull());
}

// The main window's pictures are painted from the program's own bytes: no
// copy, no conversion on the way to the pixmap.
TEST(SkinPictureTest, BuiltInPicturesArePaintedWhereTheyLie)
{
    const QStringList names = QDir(QStringLiteral(":/skin")).entryList({QStringLiteral("*.pixels")});
    ASSERT_GE(names.size(), 10);
    for (const QString& name : names) {
        const QResource resource(QStringLiteral(":/skin/") + name);
        // A compressed resource would not hold the raw pixels, so every ".pixels" resource must be
        // stored uncompressed.
        EXPECT_EQ(resource.compressionAlgorithm(), QResource::NoCompression) << name.toStdString();
        const QPixmap picture = SkinPicture(name.chopped(int(qstrlen(".pixels"))));
        // The pixmap's pixels must start HeaderSize bytes into the resource data, which shows they
        // are painted in place.
        EXPECT_EQ(picture.toImage().constBits(), resource.data() + SkinPictureFile::HeaderSize) << name.toStdString();
    }
}
