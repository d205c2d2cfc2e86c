#pragma once
// The program icon: a dark disc with a bright rim and a burst of sound across
// it. One drawing serves the window icon of the skin, the splash's mark and
// the icons installed for the desktop, at any size and as SVG.

#include <QPainter>
#include <QRectF>

// Draws the icon into the square (0, 0, size, size) of p. Lines keep at least
// one pixel of width, so that the small sizes stay legible.
void DrawProgramIcon(QPainter& p, qreal size);

// A burst of sound: a sine under a bell-shaped envelope across box. Drawn
// with as many points as the painter's scale shows.
void DrawSoundWave(QPainter& p, const QRectF& box, const QColor& color, qreal phase, qreal penWidth = 1.6);
