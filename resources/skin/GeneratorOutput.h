#pragma once
// How the build-time generators (the skin's and the icon's) write what they
// draw: PNG bytes, and files written whole or not at all.

#include <QByteArray>
#include <QImage>
#include <QString>

// The picture as PNG; empty when it cannot be encoded.
QByteArray PngBytes(const QImage& picture);

// Writes bytes to path through a temporary file, making the folders on the
// way; false, and the old file as it was, when any step fails or bytes is
// empty.
bool WriteWhole(const QString& path, const QByteArray& bytes);
