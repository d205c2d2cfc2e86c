#pragma once
// Where two pictures differ: the smallest rectangle that holds every pixel in
// which they differ, so that a control changing from one to the other needs
// to paint only that part again.

#include <QImage>
#include <QRect>

// Empty when the pictures are alike pixel for pixel; the whole of `to` when
// their sizes or pixel formats differ, or either is null.
QRect DifferingRect(const QImage& from, const QImage& to);
