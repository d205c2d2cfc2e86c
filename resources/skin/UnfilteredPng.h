#pragma once
// An opaque picture as a PNG whose rows carry no filter. Qt's own
// writer lets libpng pick a filter for every row, and undoing those filters
// (mostly Paeth, on the drawn gradients) was about half of what the program
// spent reading its skin at start-up; unfiltered, the files are no larger.

#include <QByteArray>
#include <QImage>

// The PNG bytes of the picture as 24-bit RGB; empty when libpng fails.
QByteArray UnfilteredPng(const QImage& picture);
