#pragma once
// Where the controls of the converter window stand, in pixels of its client
// area, and those of its options panel in pixels of the panel. The window
// places its controls from these tables and the skin generator paints their
// plain looks into the face pictures at the same places.
//
// Plain aggregates without Qt, so that the generator can include this file.

#include "common/skin/SkinGeometry.h"
#include "common/skin/SkinRgb.h"

namespace ConverterLayout {

// The face; the events panel is joined below it.
constexpr int FaceWidth = 632;
constexpr int FaceHeight = 370;
constexpr int CornerWidth = 20;
constexpr int CornerHeight = 20;

constexpr SkinRect LabelTitle{0, 0, 608, 20};
constexpr SkinRect ImageQuit{609, 2, 21, 19};

// The folder row: moving over the window outside it returns the boxes to
// their labels.
constexpr int FolderRowTop = 40;
constexpr int FolderRowBottom = 66;
constexpr SkinRect LabelIn{20, 46, 262, 18};  // txtInputFile takes the same place
constexpr SkinRect ImageinPath{287, 45, 22, 21};
constexpr SkinRect LabelOut{330, 46, 255, 18};  // TextOutPath likewise
constexpr SkinRect ImageOutPath{590, 45, 21, 21};
// Ground of the folder fields and the colours of their labels.
constexpr SkinRgb FolderField{110, 130, 185};
constexpr SkinRgb FolderBox{198, 215, 255};
constexpr SkinRgb FolderLabelHover{255, 255, 200};
// The folder labels' resting ink on their light field (the buttons' text of
// a light desktop), whatever the controls around them take.
constexpr SkinRgb FolderLabelInk{0, 0, 0};
constexpr SkinRgb ReadOnlyBox{240, 240, 240};

// The words the face shows over the input types 0-10 and the outputs 0-11.
constexpr const char* InCaptions[11] = {"WMA", "WAV", "AVI", "OGG", "MP3", "MP2", "MP1", "MPEG", "MPC", "MP+", "G.721"};
constexpr const char* OutCaptions[12] = {"WMA", "MP3",   "ADPCM", "DSP",   "MP2",   "VOX",
                                         "OGG", "GSM",   "G.726", "G.723", "G.721", "A-LAW"};

// Input types ImageIn 0-10 (four columns, three rows) and outputs ImageOut
// 0-11; each check image sits at the left inside its element.
constexpr int InColumns[4] = {23, 91, 159, 229};
constexpr int InRows[3] = {73, 105, 138};
// Wide enough that every word stands at one size clear of its check image.
constexpr int InWidth = 60;
constexpr int InHeight = 27;
constexpr int OutColumns[4] = {333, 403, 472, 542};
constexpr int OutRows[3] = {73, 106, 138};
constexpr int OutWidth = 62;
constexpr int OutHeight = 26;
constexpr SkinRect CheckInElement{4, 7, 13, 13};  // relative to its element
constexpr SkinRect ImageIn(int i) { return {InColumns[i % 4], InRows[i / 4], InWidth, InHeight}; }
constexpr SkinRect ImageOut(int i) { return {OutColumns[i % 4], OutRows[i / 4], OutWidth, OutHeight}; }
constexpr SkinRect CheckIn(const SkinRect& element)
{
    return {element.x + CheckInElement.x, element.y + CheckInElement.y, CheckInElement.w, CheckInElement.h};
}

// The input list and its two buttons.
constexpr SkinRect ListViewInput{12, 172, 298, 168};
constexpr int NameColumnWidth = 180;
constexpr int LongColumnWidth = 80;
constexpr SkinRect ImageAllClear[2] = {{12, 346, 46, 18}, {62, 346, 46, 18}};
constexpr const char* AllClearWord[2] = {"All", "Clear"};

// The batch: start and stop share a place; the read-outs below them.
constexpr SkinRect Image1{320, 170, 302, 63};
constexpr SkinRect Image2{320, 170, 301, 61};
constexpr SkinRect Label10[2] = {{324, 240, 296, 16}, {324, 300, 296, 16}};
constexpr SkinRect Label11{324, 258, 296, 16};
constexpr SkinRect ProgressConvert{324, 278, 296, 12};
constexpr SkinRect ProgressBar1{324, 320, 296, 12};
constexpr SkinRect ImageOptions{571, 350, 50, 19};

// The options panel PictureSet and its controls, in panel pixels.
constexpr SkinRect PictureSet{2, 25, 631, 320};
constexpr SkinRect ImageSetdown{598, 6, 26, 18};
constexpr SkinRect FrameRate{10, 26, 300, 58};   // painted frame of opFreq
constexpr SkinRect opFreq(int i) { return {18 + 72 * (i / 2), 40 + 20 * (i % 2), 70, 18}; }
// The channels frame holds its two options in one row, so that the right
// column of boxes starts below it, higher than the left one.
constexpr SkinRect Frame1{320, 26, 302, 38};
constexpr SkinRect opChannels[3] = {{0, 0, 0, 0}, {330, 40, 100, 18}, {440, 40, 100, 18}};
// The option rows: a button or caption at the left of each format box. A
// format text too long for one line of its box goes on to a second: a box
// whose texts may be that long is two lines high, its button or caption
// centred beside it.
constexpr int LineBoxHeight = 20;
constexpr int TwoLineBoxHeight = 32;
constexpr int LineRowPitch = 26;
constexpr int TwoLineRowPitch = 38;
constexpr int ButtonHeight = 22;
// Left column rows 0-3: MP3, Ogg Vorbis, template WAV and WMA, all two lines.
constexpr int LeftTop = 96;
constexpr int LeftRowTop(int row) { return LeftTop + TwoLineRowPitch * row; }
constexpr SkinRect LeftButton(int row) { return {10, LeftRowTop(row) + 5, 96, ButtonHeight}; }
constexpr SkinRect LeftBox(int row) { return {112, LeftRowTop(row), 196, TwoLineBoxHeight}; }
// ImageSet 0 MP3, 1 Ogg Vorbis, 2 template WAV: rows 0 to 2 of the left column.
constexpr const char* ImageSetWord[3] = {"MP3 Options", "Ogg Options", "WAV Template"};
// Row 3 of the left column: the WMA profile's caption, up-down and box.
constexpr SkinRect WmaCaption{10, LeftRowTop(3) + 6, 48, LineBoxHeight};
constexpr SkinRect udWMAProfile{58, LeftRowTop(3) + 6, 50, LineBoxHeight};
// The note on the rates below the left column.
constexpr SkinRect RateNote{12, LeftRowTop(4) + 2, 296, 40};
// Right column rows 0-7: ADPCM, GSM, DSP, VOX and A-LAW one line each, then
// MP2 and the G.723 and G.726 bit lists with their boxes two lines each.
constexpr int RightTop = 72;
constexpr int RightLineRows = 5;
constexpr bool RightRowTwoLines(int row) { return row >= RightLineRows; }
constexpr int RightRowTop(int row)
{
    return RightRowTwoLines(row) ? RightTop + LineRowPitch * RightLineRows + TwoLineRowPitch * (row - RightLineRows)
                                 : RightTop + LineRowPitch * row;
}
constexpr int RightRowHeight(int row) { return RightRowTwoLines(row) ? TwoLineBoxHeight : LineBoxHeight; }
constexpr SkinRect RightCaption(int row) { return {320, RightRowTop(row), 46, RightRowHeight(row)}; }
constexpr SkinRect RightBox(int row) { return {370, RightRowTop(row), 252, RightRowHeight(row)}; }
constexpr const char* RightCaptionWord[6] = {"ADPCM", "GSM", "DSP", "VOX", "A-LAW", "MP2"};
// Rows 6 and 7: the G.723 and G.726 bit lists between caption and box.
constexpr SkinRect BitList(int k) { return {368, RightRowTop(6 + k) + 5, 60, ButtonHeight}; }
constexpr SkinRect cmbG723Bits = BitList(0);
constexpr SkinRect cmbG726Bits = BitList(1);
constexpr const char* BitListCaption[2] = {"G.723", "G.726"};
constexpr SkinRect BitListBox(int k) { return {432, RightRowTop(6 + k), 190, TwoLineBoxHeight}; }

}
