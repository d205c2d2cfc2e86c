#pragma once
// Where the controls of the main window stand, in pixels of its client area.
// The window's code places its controls from these tables and the skin
// generator paints their plain looks into the background at the same places,
// so a control and its picture cannot drift apart.
//
// Plain aggregates without Qt, so that the generator can include this file.

#include "common/skin/SkinGeometry.h"

namespace MainLayout {

// The window itself: fixed outer size, and the background picture at its
// top left corner.
constexpr int WindowWidth = 393;
constexpr int WindowHeight = 385;
constexpr int BackgroundWidth = 389;
constexpr int BackgroundHeight = 383;
// Corners of the window in its normal state.
constexpr int CornerWidth = 20;
constexpr int CornerHeight = 20;

// A button going down on the background inside this strip arms a window drag.
constexpr int DragStripRight = 390;   // x < 390
constexpr int DragStripBottom = 22;   // y < 22

constexpr SkinPoint LabelCaption{8, 5};
constexpr SkinRect LabelName{131, 5, 221, 12};

// ImageWin(0) close, ImageWin(1) minimise.
constexpr SkinRect ImageWin[2] = {{371, 2, 16, 18}, {353, 2, 18, 19}};

// The label menu bar: each label covers a word painted in the background,
// whose first letter (the hot key) is underlined.
struct MenuLabel {
    int x;
    int width;
    const char* word;
};
constexpr int MenuLabelTop = 25;
constexpr int MenuLabelHeight = 16;
constexpr MenuLabel LabelMenu[8] = {
    {8, 26, "File"},      {40, 26, "Play"},    {71, 22, "Rip"},
    {101, 26, "Burn"},    {135, 42, "Convert"}, {183, 27, "Sites"},
    {265, 26, "Help"},    {217, 42, "Options"},
};

// ImageToolBar(0) is the logo; 1 ripper, 2 burner, 3 converter, 4 music sites.
constexpr SkinRect ImageToolBar[5] = {
    {8, 43, 65, 25}, {80, 43, 64, 25}, {145, 43, 61, 25}, {210, 43, 76, 25}, {294, 43, 74, 25},
};
constexpr const char* ToolBarWord[5] = {"Player", "Ripper", "Burner", "Convert", "Sites"};

// ImagePlayButton: 0 Previous, 1 Pause, 2 Play, 3 Stop, 4 Record, 5 Next.
constexpr SkinRect ImagePlayButton[6] = {
    {8, 171, 28, 27}, {37, 176, 28, 30}, {67, 182, 37, 37},
    {106, 180, 30, 31}, {138, 172, 26, 27}, {168, 169, 26, 29},
};
constexpr const char* PlayButtonTip[6] = {"Previous", "Pause", "Play", "Stop", "Record", "Next"};

// ImageSmall: 0 stopped (its 8 x 8 picture is shown stretched to 6 x 6),
// 1 playing, 2 paused.
constexpr SkinRect ImageSmall[3] = {{48, 126, 6, 6}, {35, 125, 8, 8}, {61, 125, 8, 8}};

constexpr SkinRect ImageChgLstBnd{259, 205, 26, 24};

// ImageRepeatModeBut: 0 Continuous, 1 Shuffle, 2 Repeat.
constexpr SkinRect ImageRepeatModeBut[3] = {{291, 158, 28, 25}, {322, 158, 28, 25}, {353, 158, 28, 25}};

// Time read-out: four large cells (minutes, seconds), two small ones
// (sixtieths), and the two format indicators.
constexpr SkinRect ImageData[4] = {{36, 98, 11, 18}, {48, 98, 11, 18}, {66, 98, 11, 18}, {78, 98, 11, 18}};
constexpr SkinRect ImageData1[2] = {{93, 104, 8, 13}, {102, 104, 8, 13}};
constexpr SkinRect Image44100{134, 126, 24, 6};
constexpr SkinPoint ImageKBPS{96, 126};  // height 5, width set per sprite
constexpr int ImageKBPSHeight = 5;

// Position line: the track, the played part over it and the knob.
constexpr SkinRect PictureStepLine2{13, 150, 195, 8};
constexpr SkinRect PictureStep{13, 150, 27, 8};

// Volume dial and knob.
constexpr SkinRect ImageVolumeButtonB{195, 166, 59, 59};
constexpr int VolumeKnobSize = 8;

// The spectrum display and the panel around it, whose frame pieces cover
// all of the panel but the display's openings.
constexpr SkinRect DisplayPanel{157, 77, 165, 74};
constexpr int DisplayWidth = 150;
constexpr int DisplayHeight = 50;
// Where the display stands in each frame layout (MainSheet::FrameLayout order:
// level bars, analog, FFT).
constexpr SkinPoint DisplayPlace[3] = {{161, 91}, {172, 84}, {167, 84}};

// Playlist panel.
constexpr SkinRect ListViewPlaylist{9, 248, 380, 104};
constexpr SkinRect PictureScroll{369, 245, 20, 107};
// Inside the scroll strip.
constexpr SkinRect ImageListUpDn[2] = {{5, 4, 10, 10}, {5, 98, 11, 9}};
constexpr SkinRect PictureListBut{5, 15, 10, 18};
constexpr SkinRect ImageListCmd[6] = {
    {6, 361, 46, 20}, {55, 361, 46, 20}, {103, 361, 47, 20},
    {152, 361, 47, 20}, {202, 361, 46, 20}, {252, 361, 47, 20},
};
constexpr SkinRect PictureSelToal{318, 366, 52, 11};

}
