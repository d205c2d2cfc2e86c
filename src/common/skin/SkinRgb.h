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
// The darker end of the faces' ground, also the ground of the framed
// dialogs that open from a dark window.
constexpr SkinRgb FaceBottom = SkinRgb::hex(0x17191d);
constexpr SkinRgb ButtonBottom = SkinRgb::hex(0x1f2227);
// The ground of the wells that boxes, bars and read-outs sit in.
constexpr SkinRgb Groove = SkinRgb::hex(0x0c0e11);
// The lighter well of a locked (disabled or read-only) box.
constexpr SkinRgb LockedWell = SkinRgb::hex(0x22262c);
// The ink of texts, of the texts in boxes, and of locked options' texts.
constexpr SkinRgb Text = SkinRgb::hex(0xb4bbc6);
constexpr SkinRgb TextBright = SkinRgb::hex(0xe4e8ee);
constexpr SkinRgb TextDim = SkinRgb::hex(0x7a828e);
// The ink of the captions the faces carry: 4.5:1 and more on the lightest
// face ground.
constexpr SkinRgb Caption = SkinRgb::hex(0x9aa1ac);
// Rims, and their lit side (a scroll bar's thumb).
constexpr SkinRgb Rim = SkinRgb::hex(0x3a3f48);
constexpr SkinRgb RimLight = SkinRgb::hex(0x555c67);
// The lit accent (a bar's fill, a panel's rim) and the selection's ground.
constexpr SkinRgb Accent = SkinRgb::hex(0x3cc8ff);
constexpr SkinRgb AccentDeep = SkinRgb::hex(0x125e86);
}
