#pragma once
// Where the controls of the tag editor frmInfo stand, in pixels of its face
// (447 x 552, no caption bar). The window places its boxes and its
// transparent button areas from this table; the skin generator paints the
// field captions, the wells under the boxes and the button faces into the
// face at the same places.
//
// Plain aggregates without Qt, so that the generator can include this file.

#include "common/skin/SkinGeometry.h"
#include "common/skin/SkinRgb.h"

namespace TagEditorLayout {

constexpr int FaceWidth = 447;
constexpr int FaceHeight = 552;
constexpr int CornerWidth = 15;
constexpr int CornerHeight = 15;

// The ink of the captions and of the texts in the boxes, and the grounds
// they stand on (the face's lightest ground, the boxes' and the locked boxes').
constexpr SkinRgb CaptionInk{0xc8, 0xce, 0xd8};
constexpr SkinRgb FieldInk = SkinRgbs::TextBright;
constexpr SkinRgb FieldGround = SkinRgbs::Groove;
constexpr SkinRgb LockedInk = SkinRgbs::Text;
constexpr SkinRgb LockedGround = SkinRgbs::LockedWell;

constexpr SkinRect TitleBand{0, 0, FaceWidth, 24};
constexpr SkinRect LabelTitle{4, 2, 408, 20};
constexpr SkinRect ImageQuit{418, 3, 24, 18};

// Every caption stands in the caption column left of its box; both groups
// of boxes start at BoxLeft.
constexpr int CaptionLeft = 16;
constexpr int BoxLeft = 124;
constexpr int BoxRight = 433;
constexpr int RowHeight = 20;
constexpr int RowPitch = 22;
constexpr SkinRect Caption(const SkinRect& box, int width) { return {box.x - 6 - width, box.y, width, box.h}; }
constexpr SkinRect LeftCaption(const SkinRect& box) { return {CaptionLeft, box.y, box.x - 6 - CaptionLeft, box.h}; }

constexpr SkinRect aFile{BoxLeft, 34, BoxRight - BoxLeft - 30, RowHeight};
constexpr SkinRect ImageinPath{BoxRight - 24, 34, 24, RowHeight};
constexpr SkinRect Option1[2] = {{BoxLeft, 60, 80, RowHeight}, {BoxLeft + 90, 60, 80, RowHeight}};

// The tag group: one row per field, Year and Track sharing a row.
constexpr SkinRect TagGroup{8, 86, FaceWidth - 16, 276};
constexpr int TagTop = 94;
constexpr SkinRect TagRow(int row, int width = BoxRight - BoxLeft)
{
    return {BoxLeft, TagTop + row * RowPitch, width, RowHeight};
}
constexpr SkinRect infoTitle = TagRow(0);
constexpr SkinRect infoArtist = TagRow(1);
constexpr SkinRect infoAlbum = TagRow(2);
constexpr SkinRect infoGenre = TagRow(3, 180);
constexpr SkinRect infoGenreS = TagRow(4);
constexpr SkinRect infoCopyright = TagRow(5);
constexpr SkinRect infoComment = TagRow(6);
constexpr SkinRect infoYear = TagRow(7, 60);
constexpr SkinRect infoTrack{BoxRight - 60, TagTop + 7 * RowPitch, 60, RowHeight};
constexpr SkinRect infoComposer = TagRow(8);
constexpr SkinRect infoURL = TagRow(9);
constexpr SkinRect infoEncodedBy = TagRow(10);
constexpr SkinRect infoOriginalArtist = TagRow(11);

// The format facts, read-only: the format string across the group, the
// others in two columns.
constexpr SkinRect FactGroup{8, 370, FaceWidth - 16, 124};
constexpr int FactTop = 378;
constexpr int FactColumnWidth = 92;
constexpr int RightBoxLeft = BoxRight - FactColumnWidth;
constexpr SkinRect Fact(int index)
{
    if (index == 0)
        return {BoxLeft, FactTop, BoxRight - BoxLeft, RowHeight};
    const int row = (index + 1) / 2;
    const bool right = index % 2 == 0;
    return {right ? RightBoxLeft : BoxLeft, FactTop + row * RowPitch, FactColumnWidth, RowHeight};
}
// A fact's caption: the left column's in the caption column, the right
// column's between the two columns.
constexpr SkinRect FactCaption(int index)
{
    const SkinRect box = Fact(index);
    if (box.x == BoxLeft)
        return LeftCaption(box);
    return {BoxLeft + FactColumnWidth + 8, box.y, RightBoxLeft - 6 - (BoxLeft + FactColumnWidth + 8), box.h};
}

// The captions, in the order of the boxes above.
inline constexpr const char* TagCaption[13] = {"Title:",     "Artist:",   "Album:",    "Genre:",
                                               "Genre text:", "Copyright:", "Comment:",  "Year:",
                                               "Track:",     "Composer:", "URL:",      "Encoded by:",
                                               "Original artist:"};
inline constexpr SkinRect TagBox[13] = {infoTitle, infoArtist,   infoAlbum,     infoGenre, infoGenreS,
                                        infoCopyright, infoComment, infoYear,   infoTrack, infoComposer,
                                        infoURL,   infoEncodedBy, infoOriginalArtist};
constexpr SkinRect TagCaptionPlace(int index)
{
    return index == 8 ? Caption(infoTrack, 60) : LeftCaption(TagBox[index]);
}
inline constexpr const char* FactCaptionWord[9] = {"Format:",  "Frequency:", "Bit rate:",       "Duration:",
                                                   "Channels:", "Samples:",   "Size:", "Bits per sample:",
                                                   "Format tag:"};
constexpr SkinRect FileCaption = LeftCaption(aFile);
constexpr SkinRect VersionCaption = LeftCaption(Option1[0]);

// The command buttons ImageCMD(0..4): Update, Close, previous, next, cue list.
constexpr SkinRect ImageCMD[5] = {
    {26, 508, 80, 28}, {114, 508, 80, 28}, {202, 508, 56, 28}, {266, 508, 56, 28}, {330, 508, 90, 28}};
inline constexpr const char* CommandWord[5] = {"Update", "Close", "<<", ">>", "Cue List"};

}
