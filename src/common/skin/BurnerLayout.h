#pragma once
// Where the controls of the CD burner window stand, in pixels of its client
// area. The window places its controls from this table and the skin
// generator paints their plain looks into the background at the same places.
//
// Plain aggregates without Qt, so that the generator can include this file.

#include "common/skin/SkinGeometry.h"
#include "common/skin/SkinRgb.h"

namespace BurnerLayout {

// The background; the window is cut to WindowHeight when it opens, which
// leaves the strip below the background to its edge colour.
constexpr int FaceWidth = 632;
constexpr int FaceHeight = 428;
constexpr int WindowHeightTwips = 6445;
constexpr int CornerWidth = 20;
constexpr int CornerHeight = 20;

constexpr SkinRect LabelTitle{4, 1, 603, 20};
constexpr SkinRect LabelQuit{609, 1, 21, 19};

// The menu bar: 0 File, 1 Recorder, 2 CD, 3 Write.
constexpr SkinRect ImageMenu[4] = {{6, 29, 37, 21}, {44, 29, 65, 21}, {112, 29, 36, 21}, {149, 29, 40, 21}};
constexpr const char* MenuWord[4] = {"File", "Recorder", "CD", "Write"};

// The track list and the captions over its columns.
constexpr SkinRect LabelListview[3] = {{33, 84, 67, 14}, {88, 84, 361, 14}, {482, 84, 78, 14}};
constexpr const char* ListviewCaption[3] = {"Track", "File Name", "File Size"};
constexpr SkinRect ListView1{29, 101, 568, 124};
constexpr int ColumnWidths[3] = {55, 392, 100};

// ImageCMD 0 Add, 1 Remove, 2 Clear, 3 Up, 4 Down, 5 Write.
constexpr SkinRect ImageCMD[6] = {{39, 236, 65, 26},  {113, 236, 65, 26}, {187, 236, 65, 26},
                                  {319, 236, 65, 26}, {395, 236, 65, 26}, {459, 285, 135, 31}};
constexpr const char* CommandWord[6] = {"Add", "Remove", "Clear", "Up", "Down", "Write"};

// The write modes: 0 Track at Once, 1 Session at Once, 2 Disc at Once.
constexpr SkinRect ImageOpt[3] = {{31, 292, 104, 19}, {147, 291, 117, 19}, {278, 291, 104, 19}};
constexpr const char* ModeWord[3] = {"Track at Once", "Session at Once", "Disc at Once"};

// Disc and space status: the disc bar with its two marks (650 MB in blue,
// 702 MB in red, at their share of a 702 MB disc), the used and estimated
// bars over it from its left end, and the five texts under it.
constexpr SkinRect shpDiscSize{31, 352, 562, 12};
constexpr int BarInset = 2;  // the used and estimated bars inside the disc bar
constexpr SkinRect shpUsedSize{shpDiscSize.x, shpDiscSize.y + BarInset, 0, shpDiscSize.h - 2 * BarInset};
constexpr SkinRect shpEstWriteSize{shpDiscSize.x, shpDiscSize.y + BarInset, 0, shpDiscSize.h - 2 * BarInset};
constexpr SkinRect shpLine650Mb{shpDiscSize.x + shpDiscSize.w * 650 / 702, 348, 2, 20};
constexpr SkinRect shpLine702Mb{shpDiscSize.x + shpDiscSize.w - 2, 348, 2, 20};
// The caption of a mark ("650 MB", "702 MB") on the face, right-aligned before its line.
constexpr SkinRect MarkCaption(const SkinRect& mark) { return {mark.x - 40, 337, 38, 11}; }
constexpr int StatusLeft = 31;
constexpr int StatusPitch = 113;
constexpr SkinRect StatusCaption(int k) { return {StatusLeft + StatusPitch * k, 371, StatusPitch - 4, 13}; }
constexpr SkinRect LabelSta(int k) { return {StatusLeft + StatusPitch * k, 386, StatusPitch - 4, 16}; }
constexpr const char* StatusWord[5] = {"Disc", "Status", "Used Space", "Estimated Size", "Capacity"};

// Colours of the bars and the marks.
constexpr SkinRgb DiscBar{40, 46, 56};
constexpr SkinRgb UsedBar{230, 200, 40};
constexpr SkinRgb EstimatedBar{60, 190, 90};
constexpr SkinRgb Mark650{90, 140, 245};
constexpr SkinRgb Mark702{240, 84, 84};
constexpr SkinRgb StatusText{210, 220, 235};

}
