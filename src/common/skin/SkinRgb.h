#pragma once
// The colours that the skin's pictures and Qt's own controls on the skinned
// windows share, in one table so that both agree. Plain aggregates without
// Qt, so that the generator can include this file.

struct SkinRgb {
    int r;
    int g;
    int b;
    // From 0xRRGGBB, as style sheets write colours.
    static constexpr SkinRgb hex(int rrggbb) { return {(rrggbb >> 16) & 0xff, (rrggbb >> 8) & 0xff, rrggbb & 0xff}; }
    // The colour as a type built from red, green and blue (QColor).
    template <class Colour>
    Colour as() const
    {
        return Colour(r, g, b);
    }
};

namespace SkinRgbs {
// Grounds: of the panels, and of the buttons' lower half (the list header,
// a list's alternate rows).
constexpr SkinRgb Panel = SkinRgb::hex(0x121519);
constexpr SkinRgb ButtonBottom = SkinRgb::hex(0x1f2227);
// The ink of texts.
constexpr SkinRgb Text = SkinRgb::hex(0xb4bbc6);
// Rims, and their lit side (a scroll bar's thumb).
constexpr SkinRgb Rim = SkinRgb::hex(0x3a3f48);
constexpr SkinRgb RimLight = SkinRgb::hex(0x555c67);
// The selection's ground.
constexpr SkinRgb AccentDeep = SkinRgb::hex(0x125e86);
}
