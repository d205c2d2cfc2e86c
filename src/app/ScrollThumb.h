#pragma once
// The arithmetic of the playlist's own scroll strip: where the thumb stands
// for the list's top row, which row an arrow click shows, and what a thumb
// drag scrolls. The window measures the strip's controls each time and
// passes them in; nothing here reads a widget.
//
// The view shows 8 rows: the constants 7 and 8 below are that count, which
// the list's fixed 13-pixel rows keep true.

#include <cstdint>

struct ScrollTrack {
    int U;  // bottom edge of the up arrow
    int D;  // top edge of the down arrow
    int H;  // height of the thumb
    int T;  // the thumb's travel less one pixel: D - U - H

    double TopPosition() const { return U + 1; }
    double BottomPosition() const { return D - H; }
};

ScrollTrack TrackOf(int upArrowTop, int upArrowHeight, int downArrowTop, int thumbHeight);

// The thumb's top for topRow (the list's topmost visible row, 0 when empty).
// A fraction, as the strip places it.
double ThumbTopFor(const ScrollTrack& track, int topRow, int rowCount);

// The row an arrow click makes visible, from the current top row.
int ArrowClickRow(bool up, int topRow, int rowCount);

// One step of a thumb drag (or a track click, with dy 0).
struct ThumbDragStep {
    bool moved = false;   // false: the thumb stood at the end it was pushed to
    double thumbTop = 0;
    int16_t row = 0;      // r, the new previous drag row
    int firstVisible = 0; // the rows to make visible, in ascending order
    int lastVisible = 0;
};

ThumbDragStep DragThumb(const ScrollTrack& track, double thumbTop, double dy, int rowCount,
                        int previousRow);
