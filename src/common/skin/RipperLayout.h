#pragma once
// Where the controls of the CD ripper window stand, in pixels of its face
// (566 x 584; the events panel is joined below it). The window places its
// controls from this table and the skin generator paints their plain looks
// into the face at the same places.
//
// Plain aggregates without Qt, so that the generator can include this file.

#include "common/skin/SkinGeometry.h"

namespace RipperLayout {

constexpr int FaceWidth = 566;
constexpr int FaceHeight = 584;
constexpr int CornerWidth = 15;
constexpr int CornerHeight = 15;

constexpr SkinRect LabelTitle{3, 1, 538, 20};
constexpr SkinRect ImageQuit{543, 2, 24, 19};

// The two menu buttons: 0 "Options", 1 "CD\DVD Drive".
constexpr SkinRect ImageMenu[2] = {{6, 28, 63, 22}, {74, 28, 95, 22}};
constexpr const char* MenuWord[2] = {"Options", "CD\\DVD Drive"};
constexpr SkinRect driveCombo{178, 29, 378, 21};

// The album group: a caption column and four boxes, the FreeDB check box
// and the save button (command 6).
constexpr SkinRect AlbumGroup{10, 62, 546, 168};
constexpr const char* AlbumWord[4] = {"Album", "Artist", "Genre", "Year"};
constexpr SkinRect AlbumCaption(int row) { return {20, 72 + 30 * row, 60, 20}; }
constexpr SkinRect txtAlbum{84, 72, 330, 20};
constexpr SkinRect txtArtist{84, 102, 330, 20};
constexpr SkinRect txtGenre{84, 132, 200, 20};
constexpr SkinRect txtYear{84, 162, 80, 20};
constexpr SkinRect chkFreedbInfo{20, 203, 400, 20};
// The disc text beside the album boxes.
constexpr SkinRect DiscCaption{430, 72, 116, 16};
constexpr SkinRect LabelStaDisc{430, 92, 116, 20};

// The track list with its heading labels LabelListView(0..3).
constexpr SkinRect TrackListView{12, 256, 542, 148};
constexpr int CheckColumnWidth = 24;
constexpr int NameColumnWidth = 262;
constexpr int TypeColumnWidth = 130;
constexpr int DurationColumnWidth = 64;
constexpr int HeadingTop = 238;
constexpr int HeadingHeight = 16;
constexpr const char* HeadingWord[4] = {"Track Name", "Type", "Duration", "Percent"};
constexpr SkinRect LabelListView(int k)
{
    constexpr int left[5] = {12 + CheckColumnWidth, 12 + CheckColumnWidth + NameColumnWidth,
                             12 + CheckColumnWidth + NameColumnWidth + TypeColumnWidth,
                             12 + CheckColumnWidth + NameColumnWidth + TypeColumnWidth + DurationColumnWidth, 554};
    return {left[k] + 4, HeadingTop, left[k + 1] - left[k] - 4, HeadingHeight};
}

// The output folder row.
constexpr SkinRect FolderCaption{14, 415, 90, 19};
constexpr SkinRect txtOutputDirectory{108, 415, 396, 19};
constexpr SkinRect ImagePath{510, 415, 21, 19};

// Command buttons ImageCMDButton(0..7): 0 rip and 5 cancel share a place.
constexpr SkinRect ImageCMDButton[8] = {
    {416, 440, 124, 30}, {28, 445, 64, 26},   {92, 445, 64, 26},   {220, 445, 65, 26},
    {156, 445, 64, 26},  {416, 440, 126, 30}, {430, 201, 109, 23}, {414, 492, 127, 23},
};
constexpr const char* CommandWord[8] = {"Rip", "Check All", "Uncheck", "Play", "Refresh", "Cancel",
                                        "Save Album", "Format Options"};

// The format buttons ImageOpt(0..3): WAV, MP3, WMA, OGG.
constexpr SkinRect FormatCaption{30, 478, 250, 14};
constexpr SkinRect ImageOpt[4] = {{30, 495, 55, 21}, {99, 495, 55, 21}, {163, 495, 54, 21}, {225, 495, 54, 21}};
constexpr const char* FormatWord[4] = {"WAV", "MP3", "WMA", "OGG"};

// The status strip at the bottom: the activity text (LabelSta(2)).
constexpr SkinRect StatusStrip{10, 540, 546, 30};
constexpr SkinRect LabelStaActivity{18, 546, 530, 18};

}
