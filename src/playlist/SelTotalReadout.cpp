/*
 * Lays out the read-out text as sprite-sheet glyphs. Each character maps to a sheet cell, is
 * placed at the current pen position and then moves the pen by its advance. The pen's final
 * position is the strip's width.
 */
#include "playlist/SelTotalReadout.h"

#include <cmath>

namespace {

struct GlyphCell {
    int sheetX;
    int sheetY;
    int advance;
};

// Digits 0-9 in one row of the sheet; any other character draws as 0.
constexpr GlyphCell Digits[10] = {
    {356, 10, 4}, {359, 10, 3}, {362, 10, 4}, {366, 10, 4}, {370, 10, 4},
    {374, 10, 4}, {378, 10, 4}, {382, 10, 4}, {386, 10, 4}, {390, 10, 4},
};
constexpr GlyphCell Colon{361, 34, 2};
constexpr GlyphCell Slash{372, 34, 4};

GlyphCell cellOf(QChar c)
{
    if (c == QLatin1Char(':'))
        return Colon;
    if (c == QLatin1Char('/'))
        return Slash;
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
        return Digits[c.unicode() - '0'];
    return Digits[0];
}

}

int ReadoutStrip::LeftEdge(int boxWidth) const
{
    if (boxWidth <= width)
        return 0;
    // With boxWidth 40 and width 27, the half is 13 / 2 = 6.5, and nearbyint in the default
    // rounding mode gives 6.
    return static_cast<int>(std::nearbyint((boxWidth - width) / 2.0));
}

ReadoutStrip LayOutReadout(const QString& text)
{
    ReadoutStrip strip;
    for (QChar c : text) {
        const GlyphCell cell = cellOf(c);
        // x is the pen position before this glyph's advance, so in "3:" the colon is drawn at 4.
        strip.glyphs.push_back({cell.sheetX, cell.sheetY, strip.width});
        strip.width += cell.advance;
    }
    return strip;
}
