#pragma once
// The byte layout of the own playlist file (.kvp), in one place.
//
// Header at 0: a 16-bit little-endian entry count, then at 9 a 50-byte header
// text naming the product, version and build. Entry i (1-based) fills the
// 1000-byte slot at i * 1000, of which the first 994 bytes are written, so a
// file of n entries is n * 1000 + 994 bytes long (59 bytes when empty).
// Text fields hold UTF-8 followed by the end mark "//" and blanks; the type
// field has no end mark.

#include <QByteArrayView>

#include <array>

namespace Kvp {

constexpr int CountOffset = 0;
constexpr int HeaderTextOffset = 9;
constexpr int HeaderTextWidth = 50;
constexpr int EmptyFileSize = HeaderTextOffset + HeaderTextWidth;  // 59
constexpr int SlotSize = 1000;
constexpr int SlotWrittenSize = 994;
constexpr int MaxEntries = 32767;
constexpr QByteArrayView EndMark = "//";

// Files of builds before this one carry the older slot layout and are converted.
constexpr int FirstBuildOfCurrentLayout = 41015;

enum class Field { Title, Duration, Format, Type, Size, Folder, FileName };

struct TextField {
    Field field;
    int offset;  // inside the slot
    int width;
    bool endMark;
};

// The current slot layout.
constexpr std::array<TextField, 7> EntryFields{{
    {Field::Title, 0, 380, true},
    {Field::Duration, 380, 20, true},
    {Field::Format, 400, 197, true},
    {Field::Type, 597, 3, false},
    {Field::Size, 600, 20, true},
    {Field::Folder, 620, 200, true},
    {Field::FileName, 820, 172, true},
}};

// The slot layout of older builds: a wider format field and no type field.
constexpr std::array<TextField, 6> OlderEntryFields{{
    {Field::Title, 0, 380, true},
    {Field::Duration, 380, 20, true},
    {Field::Format, 400, 200, true},
    {Field::Size, 600, 20, true},
    {Field::Folder, 620, 200, true},
    {Field::FileName, 820, 172, true},
}};

// The 16-bit selected flag (-1 selected, 0 not), the same in both layouts.
constexpr int SelectedOffset = 992;

}
