#pragma once
// The glyphs of the playlist's time read-out ("3:07/47:55"): where each
// character lies on the sprite sheet and how far it moves the pen. Glyphs
// overlap: each covers the right-hand part of the one before.

#include <QString>
#include <QVector>

struct ReadoutGlyph {
    int sheetX;
    int sheetY;
    int x;  // where it is drawn on the strip
};
constexpr int ReadoutGlyphSize = 8;

struct ReadoutStrip {
    QVector<ReadoutGlyph> glyphs;
    int width = 0;  // the pen position after the last glyph
    // The strip's left edge inside a box of boxWidth pixels: centred, halves
    // to the even pixel; 0 when the strip is wider.
    int LeftEdge(int boxWidth) const;
};

ReadoutStrip LayOutReadout(const QString& text);
