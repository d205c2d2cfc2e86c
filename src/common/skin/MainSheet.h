#pragma once
// Where each look lies on the main window's sprite sheet PictureClip1
// (463 x 400 pixels). A sprite is cut with the size of the control that shows
// it unless its table gives a size. The skin generator draws every sprite at
// exactly these places; the window's code cuts them from here.
//
// Plain aggregates without Qt, so that the generator can include this file.

#include "common/skin/SkinGeometry.h"

namespace MainSheet {

constexpr int Width = 463;
constexpr int Height = 400;

// Transport buttons 0 Previous .. 5 Next (sizes: MainLayout::ImagePlayButton).
constexpr SkinPoint PlayButtonHover[6] = {{5, 102}, {41, 102}, {78, 102}, {123, 100}, {160, 100}, {199, 100}};
constexpr SkinPoint PlayButtonPressed[6] = {{230, 100}, {267, 103}, {303, 101}, {350, 100}, {389, 100}, {426, 100}};
// Dimmed look of a disabled button.
constexpr SkinPoint PlayButtonDisabled[6] = {{5, 352}, {36, 352}, {67, 352}, {107, 352}, {140, 352}, {169, 352}};

// Three animation frames per tool-bar image (sizes: MainLayout::ImageToolBar).
constexpr int ToolBarFrameCount = 3;
constexpr SkinPoint ToolBarFrame[5][ToolBarFrameCount] = {
    {{10, 143}, {10, 172}, {10, 201}},
    {{82, 143}, {82, 172}, {82, 201}},
    {{147, 143}, {147, 172}, {147, 201}},
    {{212, 143}, {212, 172}, {212, 201}},
    {{296, 143}, {296, 172}, {296, 201}},
};

// The chosen play mode: 0 Continuous, 1 Shuffle, 2 Repeat (28 x 25).
constexpr SkinPoint PlayModeChosen[3] = {{117, 58}, {146, 58}, {177, 58}};

// Hover look of the playlist / equalizer switch (size: MainLayout::ImageChgLstBnd).
constexpr SkinPoint SwitchHover{416, 49};

// Playlist buttons 0-5 (sizes: MainLayout::ImageListCmd).
constexpr SkinPoint ListCmdHover[6] = {{47, 2}, {96, 2}, {145, 2}, {194, 2}, {244, 2}, {294, 2}};
constexpr SkinPoint ListCmdPressed[6] = {{47, 26}, {96, 26}, {145, 26}, {194, 26}, {244, 26}, {294, 26}};

// Pressed looks of the scroll arrows (sizes: MainLayout::ImageListUpDn).
constexpr SkinPoint ListArrowPressed[2] = {{124, 302}, {136, 302}};

// Level lights of the volume dial, lit look and where each light is placed.
struct VolumeLight {
    SkinRect sprite;
    SkinPoint place;
};
constexpr VolumeLight VolumeLights[4] = {
    {{441, 142, 8, 8}, {238, 157}},
    {{431, 142, 8, 8}, {247, 162}},
    {{418, 143, 10, 9}, {253, 170}},
    {{404, 143, 11, 10}, {257, 180}},
};

// Time read-out figures: every figure has a mask cell (black glyph on white)
// and a glyph cell (light glyph on black) of the same size.
struct DigitSet {
    int maskY;
    int glyphY;
    int width;
    int height;
    int firstX;
    int pitch;  // cell x for value v is firstX + pitch * v
    constexpr int cellX(int v) const { return firstX + pitch * v; }
};
constexpr DigitSet LargeDigits{238, 294, 11, 18, 4, 12};
constexpr DigitSet SmallDigits{257, 313, 8, 13, 4, 9};

// Format indicators, in the indicator rows.
constexpr int IndicatorMaskY = 272;
constexpr int IndicatorGlyphY = 329;
struct IndicatorCell {
    int x;
    int width;
    const char* reads;
};
constexpr int RateIndicatorHeight = 6;
constexpr IndicatorCell Rate44100{3, 24, "44,100"};
constexpr IndicatorCell Rate22050{28, 24, "22,050"};
constexpr int KbpsIndicatorHeight = 5;
// In the order the format text is tested; the last is the fallback.
constexpr IndicatorCell KbpsCells[7] = {
    {55, 9, "64"},   {69, 9, "80"},   {83, 12, "112"}, {97, 12, "128"},
    {111, 12, "192"}, {126, 12, "256"}, {142, 16, "NSTD"},
};

// Frame pieces PictureClp(0)-(4) around the spectrum display, by display
// layout. A piece with zero width stays hidden.
struct FramePiece {
    SkinRect source;
    SkinPoint place;
};
enum FrameLayout { LevelBarsFrame, AnalogFrame, FftFrame };
constexpr FramePiece FramePieces[3][5] = {
    {{{240, 311, 32, 68}, {157, 77}}, {{250, 311, 152, 28}, {167, 77}}, {{372, 311, 26, 65}, {289, 77}},
     {{250, 350, 128, 35}, {167, 116}}, {{0, 0, 0, 0}, {0, 0}}},
    {{{230, 235, 30, 68}, {162, 77}}, {{235, 235, 152, 18}, {167, 77}}, {{370, 235, 20, 65}, {302, 77}},
     {{235, 285, 140, 24}, {167, 127}}, {{306, 235, 14, 62}, {240, 77}}},
    {{{235, 235, 16, 52}, {161, 77}}, {{235, 235, 152, 16}, {167, 77}}, {{370, 235, 20, 65}, {302, 77}},
     {{235, 284, 140, 25}, {167, 126}}, {{306, 235, 9, 62}, {235, 77}}},
};
// The sheet areas the frame pieces are cut from; they hold nothing but the
// panel's colour, since the pieces overlap there with differing offsets.
constexpr SkinRect FrameAreas[2] = {{230, 235, 172, 74}, {240, 311, 162, 74}};

// Glyphs of the playlist's time sum: 8 x 8 cells that overlap, each later
// glyph covering the right-hand part of the one before.
struct SumGlyph {
    char character;
    int x;
    int y;
    int advance;
};
constexpr int SumGlyphSize = 8;
constexpr SumGlyph SumGlyphs[12] = {
    {':', 361, 34, 2}, {'/', 372, 34, 4}, {'0', 356, 10, 4}, {'1', 359, 10, 3},
    {'2', 362, 10, 4}, {'3', 366, 10, 4}, {'4', 370, 10, 4}, {'5', 374, 10, 4},
    {'6', 378, 10, 4}, {'7', 382, 10, 4}, {'8', 386, 10, 4}, {'9', 390, 10, 4},
};

}
