#pragma once
// Where each look lies on the CD burner's sprite sheet PictureClip1
// (444 x 116 pixels). A look is cut with the size of the image that shows it
// (BurnerLayout.h). The skin generator draws every look at exactly these
// places; the window's code cuts them from here.
//
// Plain aggregates without Qt, so that the generator can include this file.

#include "common/skin/SkinGeometry.h"

namespace BurnerSheet {

constexpr int Width = 444;
constexpr int Height = 116;

// Hover looks of ImageCMD 0 Add .. 5 Write and of ImageMenu 0 File .. 3 Write.
constexpr SkinPoint CommandHover[6] = {{6, 31}, {80, 31}, {154, 31}, {286, 31}, {362, 31}, {292, 73}};
constexpr SkinPoint MenuHover[4] = {{17, 73}, {55, 73}, {123, 73}, {160, 73}};
// Chosen looks of ImageOpt 0 .. 2; Track at Once is cut one row higher when
// the window opens, so its look is drawn to stand either way.
constexpr SkinPoint ModeChosen[3] = {{4, 6}, {120, 5}, {251, 5}};
constexpr SkinPoint ModeChosenAtOpening{4, 5};

}
