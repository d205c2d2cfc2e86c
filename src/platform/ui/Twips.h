#pragma once
// Window sizes and places the way the windows state them: outer sizes and
// positions in twips, 15 to the pixel.

#include <QSize>

constexpr int TwipsPerPixelX = 15;
constexpr int TwipsPerPixelY = 15;

// Rounded half to even, like the arithmetic the windows were written for.
int TwipsToPixelsX(double twips);
int TwipsToPixelsY(double twips);
constexpr int PixelsToTwipsX(int pixels) { return pixels * TwipsPerPixelX; }
constexpr int PixelsToTwipsY(int pixels) { return pixels * TwipsPerPixelY; }

// The primary screen in pixels (640 x 480 when there is no screen at all).
QSize ScreenSizePixels();
