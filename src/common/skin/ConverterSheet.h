#pragma once
// Where each hover look lies on the converter's sprite sheet PictureClip1
// (630 x 258 pixels, 24-bit). A look is cut with the size of the control
// that shows it (ConverterLayout.h). The skin generator draws every look at
// exactly these places; the window's code cuts them from here.
//
// Plain aggregates without Qt, so that the generator can include this file.

#include "common/skin/SkinGeometry.h"

namespace ConverterSheet {

constexpr int Width = 630;
constexpr int Height = 258;

constexpr SkinPoint Image1Hover{1, 0};
constexpr SkinPoint Image2Hover{0, 65};
constexpr SkinPoint Image2Normal{312, 64};  // the stop button's own look
constexpr SkinPoint ImageOptionsHover{4, 129};
constexpr SkinPoint PathHover{296, 136};  // both folder buttons

constexpr int InClipColumns[4] = {22, 90, 158, 228};
constexpr int InClipRows[3] = {159, 191, 224};
constexpr int OutClipColumns[4] = {332, 402, 470, 540};
constexpr int OutClipRows[3] = {159, 192, 224};
constexpr SkinPoint ImageInHover(int i) { return {InClipColumns[i % 4], InClipRows[i / 4]}; }
constexpr SkinPoint ImageOutHover(int i) { return {OutClipColumns[i % 4], OutClipRows[i / 4]}; }

}
