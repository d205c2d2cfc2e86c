#pragma once
// Where each look lies on the tag editor's sprite sheet (447 x 60 pixels,
// 24-bit): the hover looks of its command buttons and of its file button,
// and the locked look of Update. A look is cut with the size of the control
// that shows it (TagEditorLayout.h).
//
// Plain aggregates without Qt, so that the generator can include this file.

#include "common/skin/SkinGeometry.h"
#include "common/skin/TagEditorLayout.h"

namespace TagEditorSheet {

constexpr int Width = TagEditorLayout::FaceWidth;
constexpr int Height = 60;

// ImageCMD(0..4) hover looks, in a row at the buttons' own x.
constexpr SkinPoint CommandHover[5] = {{TagEditorLayout::ImageCMD[0].x, 0},
                                       {TagEditorLayout::ImageCMD[1].x, 0},
                                       {TagEditorLayout::ImageCMD[2].x, 0},
                                       {TagEditorLayout::ImageCMD[3].x, 0},
                                       {TagEditorLayout::ImageCMD[4].x, 0}};
// Update's locked look, below its hover look.
constexpr SkinPoint UpdateLocked{TagEditorLayout::ImageCMD[0].x, 30};
constexpr SkinPoint PathHover{TagEditorLayout::ImageinPath.x, 30};

}
