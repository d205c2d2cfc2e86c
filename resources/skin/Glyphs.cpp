/*
 * Draws the skin's small figures by filling integer rectangles and single pixels instead of using
 * fonts: seven-segment digits built from a table of segment bits, and a bitmap font stored as
 * strings. TinyTextWidth and DrawTinyText walk the text the same way: they upper-case each
 * character and advance by the glyph's width plus one blank column, so a width measured first
 * matches what is drawn. A character missing from the font counts as 3 + 1 in the width and skips
 * 4 in drawing, so the two still agree.
 */
#include "Glyphs.h"

#include <QPolygon>

namespace {

// Segments a-g of each digit, bit 0 = a (top) ... bit 6 = g (middle).
constexpr unsigned char SegmentsOf[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};

// 3 x 5 glyphs, one row a string, '#' lit.
struct TinyGlyph {
    QChar c;
    const char* rows[5];
};
constexpr int TinyHeight = 5;
const TinyGlyph TinyFont[] = {
    {'0', {"###", "#.#", "#.#", "#.#", "###"}}, {'1', {".#.", "##.", ".#.", ".#.", "###"}},
    {'2', {"###", "..#", "###", "#..", "###"}}, {'3', {"###", "..#", ".##", "..#", "###"}},
    {'4', {"#.#", "#.#", "###", "..#", "..#"}}, {'5', {"###", "#..", "###", "..#", "###"}},
    {'6', {"###", "#..", "###", "#.#", "###"}}, {'7', {"###", "..#", ".#.", ".#.", ".#."}},
    {'8', {"###", "#.#", "###", "#.#", "###"}}, {'9', {"###", "#.#", "###", "..#", "###"}},
    {',', {".", ".", ".", "#", "#"}},           {':', {".", "#", ".", "#", "."}},
    {'/', {"..#", "..#", ".#.", "#..", "#.."}}, {'N', {"#.#", "###", "###", "###", "#.#"}},
    {'S', {"###", "#..", "###", "..#", "###"}}, {'T', {"###", ".#.", ".#.", ".#.", ".#."}},
    {'D', {"##.", "#.#", "#.#", "#.#", "##."}}, {'K', {"#.#", "##.", "#..", "##.", "#.#"}},
    {'B', {"##.", "#.#", "##.", "#.#", "##."}}, {'P', {"###", "#.#", "###", "#..", "#.."}},
    {'H', {"#.#", "#.#", "###", "#.#", "#.#"}}, {'Z', {"###", "..#", ".#.", "#..", "###"}},
    {'M', {"#.#", "###", "###", "#.#", "#.#"}}, {' ', {"..", "..", "..", "..", ".."}},
    {'V', {"#.#", "#.#", "#.#", "#.#", ".#."}}, {'O', {"###", "#.#", "#.#", "#.#", "###"}},
    {'L', {"#..", "#..", "#..", "#..", "###"}}, {'I', {"###", ".#.", ".#.", ".#.", "###"}},
    {'E', {"###", "#..", "###", "#..", "###"}},
    // A narrow one, for strips whose "1" has less room than the other digits.
    {'|', {".#", "##", ".#", ".#", ".#"}},
};

// A linear search in which the first match wins. It returns null for characters the font lacks.
const TinyGlyph* findTiny(QChar c)
{
    for (const TinyGlyph& g : TinyFont)
        if (g.c == c)
            return &g;
    return nullptr;
}

// The width is taken from the first row, so every row of a glyph must have the same length.
int glyphWidth(const TinyGlyph& g) { return int(qstrlen(g.rows[0])); }

}

void DrawSegmentDigit(QPainter& p, const QRect& cell, int digit, const QColor& on, const QColor& off)
{
    // Segment thickness grows with the cell; the figure leaves one pixel free
    // on every side so that neighbouring cells never touch.
    const int t = cell.height() >= 16 ? 2 : 1;
    // Example for the cell (0, 0, 10, 16): l = 1, r = 8, top = 1, bottom = 14, mid = 7 and t = 2.
    // Segment a is then the rectangle (2, 1, 6, 2), and b runs down the right side from y 2 for 5
    // rows.
    const int l = cell.left() + 1, r = cell.right() - 1;
    const int top = cell.top() + 1, bottom = cell.bottom() - 1;
    const int mid = (top + bottom) / 2;
    const QRect seg[7] = {
        {l + 1, top, r - l - 1, t},              // a
        {r - t + 1, top + 1, t, mid - top - 1},  // b
        {r - t + 1, mid + 1, t, bottom - mid - 1},  // c
        {l + 1, bottom - t + 1, r - l - 1, t},   // d
        {l, mid + 1, t, bottom - mid - 1},       // e
        {l, top + 1, t, mid - top - 1},          // f
        {l + 1, mid - t / 2, r - l - 1, t},      // g
    };
    // A digit outside 0-9 lights nothing, so all seven segments are drawn in `off`.
    const unsigned char lit = digit >= 0 && digit <= 9 ? SegmentsOf[digit] : 0;
    p.setPen(Qt::NoPen);
    for (int s = 0; s < 7; ++s) {
        const QColor& c = (lit >> s) & 1 ? on : off;
        // Colours with zero alpha are skipped instead of filled.
        if (c.alpha() > 0)
            p.fillRect(seg[s], c);
    }
}

int TinyTextWidth(const QString& text)
{
    int w = 0;
    for (QChar c : text) {
        // Upper-casing lets lower-case text use the capital glyphs.
        const TinyGlyph* g = findTiny(c.toUpper());
        w += (g ? glyphWidth(*g) : 3) + 1;
    }
    // Removes the blank column after the last character. Empty text gives 0.
    return w > 0 ? w - 1 : 0;
}

void DrawTinyText(QPainter& p, int x, int y, const QString& text, const QColor& color)
{
    for (QChar c : text) {
        const TinyGlyph* g = findTiny(c.toUpper());
        if (!g) {
            x += 4;
            continue;
        }
        const int w = glyphWidth(*g);
        for (int row = 0; row < TinyHeight; ++row)
            for (int col = 0; col < w; ++col)
                if (g->rows[row][col] == '#')
                    p.fillRect(x + col, y + row, 1, 1, color);
        x += w + 1;
    }
}
