/*
 * Encodes a picture as PNG by calling libpng directly. UnfilteredPng converts the picture to
 * 24-bit RGB, and encode writes it into an in-memory byte array with row filtering off and zlib
 * level 9.
 */
#include "UnfilteredPng.h"

#include <png.h>

namespace {

void appendBytes(png_structp png, png_bytep data, size_t length)
{
    // The io pointer is the QByteArray handed to png_set_write_fn, so every chunk libpng writes is
    // appended to it.
    static_cast<QByteArray*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), qsizetype(length));
}

void noFlush(png_structp) {}

// The PNG bytes, or nothing when libpng fails.
QByteArray encode(const QImage& rgb)
{
    QByteArray bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return {};
    }
    // libpng jumps back here on any error after this point; the structures are then freed and
    // empty bytes returned.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &bytes, appendBytes, noFlush);
    png_set_IHDR(png, info, png_uint_32(rgb.width()), png_uint_32(rgb.height()), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, 9);
    png_write_info(png, info);
    for (int y = 0; y < rgb.height(); ++y)
        png_write_row(png, rgb.constScanLine(y));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return bytes;
}

}

QByteArray UnfilteredPng(const QImage& picture)
{
    return encode(picture.convertToFormat(QImage::Format_RGB888));
}
