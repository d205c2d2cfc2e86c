/*
 * Converts between the playlist's top row and the scroll thumb's position on its strip: placing
 * the thumb for a row, choosing the row an arrow click shows, and turning a thumb drag into a new
 * row and a range of rows to make visible. Each function works only from the ScrollTrack and
 * counts it is passed.
 */
#include "app/ScrollThumb.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int VisibleRows = 8;

}

ScrollTrack TrackOf(int upArrowTop, int upArrowHeight, int downArrowTop, int thumbHeight)
{
    ScrollTrack track;
    track.U = upArrowTop + upArrowHeight;
    track.D = downArrowTop;
    track.H = thumbHeight;
    // For an up arrow at 10 with height 12, a down arrow at 100 and an 8-pixel thumb: U 22, T 70,
    // so the thumb runs from 23 to 92.
    track.T = track.D - track.U - track.H;
    return track;
}

double ThumbTopFor(const ScrollTrack& track, int topRow, int rowCount)
{
    if (topRow == 1)
        return track.TopPosition();
    if (topRow + VisibleRows - 1 >= rowCount)
        return track.BottomPosition();
    // Row 1 and any row whose eight-row view reaches the end pin the thumb; otherwise, with U 22,
    // T 70, top row 5 of 20, it stands at 22 + 70 * 5 / 13, about 48.9.
    return track.U + static_cast<double>(track.T) * topRow / (rowCount - (VisibleRows - 1));
}

int ArrowClickRow(bool up, int topRow, int rowCount)
{
    int row = topRow;
    if (up) {
        if (row > 1)
            --row;
    } else if (row < rowCount) {
        // The row just below the view, so that the view moves by one.
        row = std::min(row + VisibleRows, rowCount);
    }
    return row;
}

ThumbDragStep DragThumb(const ScrollTrack& track, double thumbTop, double dy, int rowCount,
                        int previousRow)
{
    ThumbDragStep step;
    if ((dy < 0 && thumbTop <= track.TopPosition()) || (dy > 0 && thumbTop >= track.BottomPosition()))
        return step;
    step.moved = true;
    double top = thumbTop + dy;
    double r = 0;
    if (top < track.U + 2) {
        top = track.TopPosition();
        r = 1;
    } else if (top > track.BottomPosition()) {
        top = track.BottomPosition();
        r = rowCount;
    } else if (track.T > 0) {
        // With U 22, T 70 and 20 rows, a top of 57 gives 35 / 70 * 12 + 1 = 7.
        r = std::nearbyint((top - track.U) / track.T * (rowCount - VisibleRows) + 1);
    }
    int row = static_cast<int>(std::clamp(r, -32768.0, 32767.0));
    if (row < 1)
        row = 1;
    if (row > rowCount)
        row = rowCount;
    // Showing the rows from r to seven further in the drag's direction leaves
    // r at the top of the view going down and at its bottom going up.
    int target = row < previousRow ? row - (VisibleRows - 1) : row + (VisibleRows - 1);
    if (target < 1)
        target = 1;
    if (target > rowCount)
        target = rowCount;
    step.thumbTop = top;
    step.row = static_cast<int16_t>(row);
    step.firstVisible = std::min(row, target);
    step.lastVisible = std::max(row, target);
    return step;
}
