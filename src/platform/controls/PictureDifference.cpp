/*
 * Finds the bounding box of the changed pixels by comparing the two images row by row. Each row is
 * first compared whole with one memcmp, and only rows that differ are compared pixel by pixel to
 * widen the left and right edges.
 */
#include "platform/controls/PictureDifference.h"

#include <algorithm>
#include <cstring>

QRect DifferingRect(const QImage& from, const QImage& to)
{
    if (from.isNull() || to.isNull() || from.size() != to.size() || from.format() != to.format()
        || from.depth() % 8 != 0)
        return to.rect();
    // Depths that are not whole bytes were turned away above, so every pixel here spans a whole
    // number of bytes.
    const int bytesPerPixel = from.depth() / 8;
    const size_t rowBytes = static_cast<size_t>(from.width()) * bytesPerPixel;
    int left = from.width();
    int right = -1;
    int top = -1;
    int bottom = -1;
    for (int y = 0; y < from.height(); ++y) {
        const uchar* a = from.constScanLine(y);
        const uchar* b = to.constScanLine(y);
        if (std::memcmp(a, b, rowBytes) == 0)
            continue;
        if (top < 0)
            top = y;
        bottom = y;
        for (int x = 0; x < from.width(); ++x)
            if (std::memcmp(a + x * bytesPerPixel, b + x * bytesPerPixel, bytesPerPixel) != 0) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    }
    if (top < 0)
        return {};
    // QRect built from two corners includes both of them, so a single differing pixel at (3, 5)
    // gives a 1×1 rectangle at (3, 5).
    return QRect(QPoint(left, top), QPoint(right, bottom));
}
