#pragma once
// Where each look lies on the CD ripper's sprite sheet PictureClip1
// (566 x 174 pixels, 24-bit): the hover looks, the cancel button's normal
// look and the format buttons' selected looks. A look is cut with the size
// of the control that shows it (RipperLayout.h). The skin generator draws
// every look at exactly these places; the window cuts them from here.
//
// Plain aggregates without Qt, so that the generator can include this file.

#include "common/skin/SkinGeometry.h"

namespace RipperSheet {

constexpr int Width = 566;
constexpr int Height = 174;

// ImageCMDButton(0..7) hover looks.
constexpr SkinPoint CommandHover[8] = {{427, 46}, {22, 50},   {86, 50}, {214, 50},
                                       {150, 50}, {286, 134}, {188, 2}, {409, 98}};
// The cancel button's own look, shown while it is not hovered.
constexpr SkinPoint CancelNormal{297, 46};
constexpr SkinPoint MenuHover[2] = {{6, 7}, {74, 7}};
constexpr SkinPoint PathHover{303, 2};
// ImageOpt(0..3) selected looks.
constexpr SkinPoint FormatSelected[4] = {{25, 101}, {94, 101}, {158, 101}, {220, 101}};

}
