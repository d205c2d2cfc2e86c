#pragma once
// Writes an opaque picture as a PNG whose rows carry no filter. Qt's own
// writer lets libpng pick a filter for every row, and undoing those filters
// (mostly Paeth, on the drawn gradients) was about half of what the program
// spent reading its skin at start-up; unfiltered, the files are no larger.

#include <QImage>
#include <QString>

// The picture as 24-bit RGB, written whole or not at all; false on failure.
bool WriteUnfilteredPng(const QImage& picture, const QString& path);
