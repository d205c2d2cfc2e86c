#pragma once
// The sheet of picture buttons that every framed dialog shares (the record
// format dialogs, the encoder option dialogs, the cue list, the ripper's and
// the burner's dialogs): one row per button word, one column per look, and
// the close mark of every skinned window. The skin generator draws the sheet
// at exactly these places; PictureButton cuts its looks from here.
//
// Plain aggregates without Qt, so that the generator can include this file.

#include "common/skin/SkinGeometry.h"

#include <cstring>

namespace PictureButtonSheet {

constexpr int FaceWidth = 96;
constexpr int FaceHeight = 26;

// The words a picture button can carry, each drawn on its face.
inline constexpr const char* Words[] = {
    "Ok",      "Cancel", "Apply",       "OK",  "Close", "Write",     "Advanced", "Erase",
    "Refresh", "Eject",  "Like Sample", "GSM", "PCM",   "From Menu", "ADPCM",    "DSP",
    "Add",     "Change", "Delete",      "Play", "Stop", "Previous",  "Next"};
constexpr int WordCount = int(sizeof(Words) / sizeof(Words[0]));

// The looks of a face, left to right.
enum Look { Plain = 0, Hover = 1, Pressed = 2, Disabled = 3, LookCount = 4 };

constexpr SkinRect Face(int word, int look) { return {look * FaceWidth, word * FaceHeight, FaceWidth, FaceHeight}; }

// The row of the word, or -1 when the sheet has no face for it.
inline int WordIndex(const char* word)
{
    for (int i = 0; i < WordCount; ++i)
        if (std::strcmp(Words[i], word) == 0)
            return i;
    return -1;
}

// The close mark, one look for every skinned window: drawn on the sheet
// below the faces and into each window's face at the middle of its close
// area.
constexpr int CloseMarkSize = 14;
constexpr SkinRect CloseMark{0, WordCount * FaceHeight, CloseMarkSize, CloseMarkSize};
constexpr SkinRect CloseMarkIn(const SkinRect& place)
{
    return {place.x + (place.w - CloseMarkSize) / 2, place.y + (place.h - CloseMarkSize) / 2, CloseMarkSize,
            CloseMarkSize};
}

constexpr int Width = LookCount * FaceWidth;
constexpr int Height = WordCount * FaceHeight + CloseMarkSize;

}
