#pragma once
// Pixel-exact figures for the skin: seven-segment digits for the time
// read-out and a 3 x 5 pixel font for the small indicators, so that the
// figures stay sharp at their tiny sizes whatever fonts the machine has.

#include <QColor>
#include <QPainter>
#include <QRect>
#include <QString>

// Draws digit 0-9 as seven segments filling cell; lit segments in `on`,
// the others in `off` (pass a transparent colour to leave them out).
void DrawSegmentDigit(QPainter& p, const QRect& cell, int digit, const QColor& on, const QColor& off);

// Width in pixels of text in the 3 x 5 font (one blank column between characters).
int TinyTextWidth(const QString& text);
// Draws text in the 3 x 5 font with its top left corner at (x, y).
void DrawTinyText(QPainter& p, int x, int y, const QString& text, const QColor& color);
