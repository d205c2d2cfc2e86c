#pragma once
// The built-in form of the pictures the main window shows as it starts: the
// picture exactly as Qt's PNG reader hands it over, stored already decoded.
// Inflating and unfiltering those PNGs was about a seventh of all the
// instructions the program ran before its window first painted; the skin
// generator decodes them once at build time instead, and the program reads
// the pixels where they lie. Pictures with transparency are stored
// premultiplied, the form Qt's pixmaps paint from, so that making a pixmap
// of one converts nothing.
//
// Layout: the four bytes "TMSP", then the width, the height and the QImage
// format, each a 32-bit little-endian number; then the rows, top row first,
// 4 bytes a pixel, without padding. Only 32-bit formats are stored.
// Header-only, so that the generator and the program share it.

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>
#include <QtEndian>

#include <cstring>

namespace SkinPictureFile {

constexpr QByteArrayView Magic = "TMSP";
constexpr qsizetype HeaderSize = 16;
constexpr int BytesPerPixel = 4;
// Far beyond any picture of the skin; keeps the size arithmetic in range.
constexpr int MaxSide = 8192;

inline bool storable(QImage::Format format)
{
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32
           || format == QImage::Format_ARGB32_Premultiplied;
}

// The bytes of a picture in a 32-bit format; empty for any other picture.
inline QByteArray Encode(const QImage& picture)
{
    if (picture.isNull() || !storable(picture.format()) || picture.width() > MaxSide || picture.height() > MaxSide)
        return {};
    const qsizetype rowBytes = qsizetype(picture.width()) * BytesPerPixel;
    QByteArray bytes(HeaderSize + rowBytes * picture.height(), Qt::Uninitialized);
    std::memcpy(bytes.data(), Magic.data(), Magic.size());
    qToLittleEndian<quint32>(quint32(picture.width()), bytes.data() + 4);
    qToLittleEndian<quint32>(quint32(picture.height()), bytes.data() + 8);
    qToLittleEndian<quint32>(quint32(picture.format()), bytes.data() + 12);
    for (int y = 0; y < picture.height(); ++y)
        std::memcpy(bytes.data() + HeaderSize + y * rowBytes, picture.constScanLine(y), size_t(rowBytes));
    return bytes;
}

namespace Detail {

struct Layout {
    int width = 0;
    int height = 0;
    QImage::Format format = QImage::Format_Invalid;
    const uchar* pixels = nullptr;
};

// The header's facts, or a null layout when the bytes hold no picture (a
// foreign header, a format not stored, a size the bytes do not match).
inline Layout Read(QByteArrayView bytes)
{
    if (bytes.size() < HeaderSize || bytes.first(Magic.size()) != Magic)
        return {};
    const quint32 width = qFromLittleEndian<quint32>(bytes.data() + 4);
    const quint32 height = qFromLittleEndian<quint32>(bytes.data() + 8);
    const quint32 format = qFromLittleEndian<quint32>(bytes.data() + 12);
    if (width == 0 || height == 0 || width > MaxSide || height > MaxSide || format >= QImage::NImageFormats
        || !storable(QImage::Format(format)))
        return {};
    const qsizetype rowBytes = qsizetype(width) * BytesPerPixel;
    if (bytes.size() != HeaderSize + rowBytes * qsizetype(height))
        return {};
    return {int(width), int(height), QImage::Format(format), reinterpret_cast<const uchar*>(bytes.data()) + HeaderSize};
}

inline QImage Copy(const Layout& layout)
{
    QImage picture{layout.width, layout.height, layout.format};
    if (picture.isNull())
        return {};
    const size_t rowBytes = size_t(layout.width) * BytesPerPixel;
    for (int y = 0; y < layout.height; ++y)
        std::memcpy(picture.scanLine(y), layout.pixels + y * rowBytes, rowBytes);
    return picture;
}

}

// The picture the bytes hold, in fresh memory, or a null image when they
// hold none.
inline QImage Decode(QByteArrayView bytes)
{
    const Detail::Layout layout = Detail::Read(bytes);
    return layout.pixels ? Detail::Copy(layout) : QImage();
}

// The same picture read in place: the image is a read-only view of the
// bytes, which must outlive it and every copy of it (the bytes of a built-in
// resource do). Only rows on a 4-byte boundary can be viewed, as Qt's
// raster code reads whole pixels; bytes that lie elsewhere are copied.
inline QImage View(QByteArrayView bytes)
{
    const Detail::Layout layout = Detail::Read(bytes);
    if (!layout.pixels)
        return {};
    if (reinterpret_cast<quintptr>(layout.pixels) % alignof(quint32) != 0)
        return Detail::Copy(layout);
    return QImage(layout.pixels, layout.width, layout.height, qsizetype(layout.width) * BytesPerPixel, layout.format);
}

}
