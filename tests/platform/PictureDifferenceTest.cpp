/*
 * Checks DifferingRect. It gives the smallest rectangle covering every pixel where two images
 * differ, and an empty QRect when they match. When sizes or formats differ, or one image is null,
 * it gives the whole second image's rect.
 */
#include "platform/controls/PictureDifference.h"

#include <gtest/gtest.h>

#include <vector>

TEST(PictureDifference, BoundsEveryDifferingPixelAndNothingMore)
{
    QImage plain(30, 20, QImage::Format_RGB32);
    plain.fill(Qt::darkBlue);
    struct Case {
        const char* name;
        std::vector<QPoint> changed;
        QRect expected;
    };
    // For "two apart", x spans 5 to 20 and y spans 3 to 11, giving a rectangle 16 wide and 9 high.
    const Case cases[] = {
        {"alike", {}, QRect()},
        {"one pixel", {{7, 4}}, QRect(7, 4, 1, 1)},
        {"corners", {{0, 0}, {29, 19}}, QRect(0, 0, 30, 20)},
        {"two apart", {{20, 3}, {5, 11}}, QRect(5, 3, 16, 9)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QImage changed = plain.copy();
        for (const QPoint& at : c.changed)
            changed.setPixelColor(at, Qt::yellow);
        EXPECT_EQ(DifferingRect(plain, changed), c.expected);
    }
    // Pictures that cannot be laid over each other differ everywhere.
    const QImage taller(30, 25, QImage::Format_RGB32);
    EXPECT_EQ(DifferingRect(plain, taller), taller.rect());
    // These pixels match, but ARGB32 against RGB32 still counts as differing everywhere.
    EXPECT_EQ(DifferingRect(plain, plain.convertToFormat(QImage::Format_ARGB32)), plain.rect());
    EXPECT_EQ(DifferingRect(QImage(), plain), plain.rect());
}
