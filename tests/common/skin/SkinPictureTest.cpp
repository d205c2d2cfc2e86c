#include "common/skin/SkinPicture.h"
#include "common/skin/SkinPictureFile.h"

#include <gtest/gtest.h>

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
    }
    // Not a 32-bit picture: nothing to store.
    EXPECT_TRUE(SkinPictureFile::Encode(TwoByThree(QImage::Format_RGB32).convertToFormat(QImage::Format_RGB888))
                    .isEmpty());
}

TEST(SkinPictureFileTest, BytesThatHoldNoPictureGiveNone)
{
    const QByteArray good = SkinPictureFile::Encode(TwoByThree(QImage::Format_RGB32));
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
    for (const auto& [what, bytes] : bad)
        EXPECT_TRUE(SkinPictureFile::Decode(bytes).isNull()) << what;
}

TEST(SkinPictureTest, BuiltInPicturesKeepTheirTransparency)
{
    EXPECT_TRUE(SkinPicture("icon").hasAlphaChannel());
    EXPECT_FALSE(SkinPicture("sheet").hasAlphaChannel());
    EXPECT_TRUE(SkinPicture("no-such-picture").isNull());
}
