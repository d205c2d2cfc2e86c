#pragma once
// Points and rectangles of the skin tables, in pixels. Plain aggregates so
// that the tables are constant expressions and the skin generator, which
// knows no window, can share them.

struct SkinPoint {
    int x;
    int y;
};

struct SkinRect {
    int x;
    int y;
    int w;
    int h;
    constexpr int right() const { return x + w; }   // one past the last column
    constexpr int bottom() const { return y + h; }  // one past the last row
};
