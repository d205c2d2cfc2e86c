#pragma once
// The sprite sheet PictureClip1: every look at the place the skin tables give.

#include <QImage>

// 463 x 400 pixels, no alpha.
QImage RenderSheet();
