/*
 * Checks the pure geometry of the playlist's scroll strip. TrackOf builds the track from the
 * layout's arrow and list-button sizes. ThumbTopFor places the thumb for a top row, ArrowClickRow
 * gives the row an arrow click scrolls to, and DragThumb turns a drag by dy pixels into a thumb
 * position, a row and the visible range. Each test feeds worked cases and compares exact results.
 */
#include "app/ScrollThumb.h"
#include "common/skin/MainLayout.h"

#include <gtest/gtest.h>

namespace {

ScrollTrack stripTrack()
{
    // Built from the up arrow's y and height, the down arrow's y and the list button's height.
    return TrackOf(MainLayout::ImageListUpDn[0].y, MainLayout::ImageListUpDn[0].h, MainLayout::ImageListUpDn[1].y,
                   MainLayout::PictureListBut.h);
}

}

TEST(ScrollThumbTest, TheStripsTrackRunsFromFifteenToEighty)
{
    const ScrollTrack t = stripTrack();
    // The expected numbers fit T = D - U - H = 98 - 14 - 18 = 66, with the thumb's top ranging
    // from U + 1 = 15 to U + T = 80.
    EXPECT_EQ(t.U, 14);
    EXPECT_EQ(t.D, 98);
    EXPECT_EQ(t.H, 18);
    EXPECT_EQ(t.T, 66);
    EXPECT_EQ(t.TopPosition(), 15);
    EXPECT_EQ(t.BottomPosition(), 80);
}

TEST(ScrollThumbTest, ThumbTopFollowsTheTopRow)
{
    struct Case {
        int topRow;
        int rowCount;
        double top;
    };
    const Case cases[] = {
        {0, 0, 80},                       // empty list: F 0, and 0 + 7 >= 0
        {1, 5, 15},  {1, 100, 15},
        {2, 9, 80},                       // 2 + 7 >= 9
        {47, 100, 14 + 66.0 * 47 / 93},   // about 47.35, not rounded
        {93, 100, 80},
    };
    // Compared as doubles, so a fractional top such as 47.35 must come back unrounded.
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(ThumbTopFor(stripTrack(), c.topRow, c.rowCount), c.top) << c.topRow << " of " << c.rowCount;
}

TEST(ScrollThumbTest, ArrowClicksMoveTheViewByOneRow)
{
    struct Case {
        bool up;
        int topRow;
        int rowCount;
        int row;
    };
    // The expected rows fit these rules: up goes one row back but not below 1, and down goes eight
    // rows on, capped at the row count. An empty list gives 0.
    const Case cases[] = {
        {true, 1, 20, 1},   {true, 5, 20, 4},   {false, 1, 20, 9},
        {false, 13, 20, 20}, {false, 20, 20, 20}, {false, 0, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ArrowClickRow(c.up, c.topRow, c.rowCount), c.row) << c.up << " " << c.topRow;
}

TEST(ScrollThumbTest, DragStepsScrollTowardsTheDragsDirection)
{
    const ScrollTrack t = stripTrack();
    // 100 rows, dragged down to 47: rows 47 to 54.
    ThumbDragStep s = DragThumb(t, 15, 32, 100, 1);
    EXPECT_TRUE(s.moved);
    EXPECT_EQ(s.thumbTop, 47);
    EXPECT_EQ(s.row, 47);
    EXPECT_EQ(s.firstVisible, 47);
    EXPECT_EQ(s.lastVisible, 54);
    // One pixel back up: 45.6 rounds to 46, and the view ends at it.
    s = DragThumb(t, 47, -1, 100, 47);
    EXPECT_EQ(s.row, 46);
    EXPECT_EQ(s.firstVisible, 39);
    EXPECT_EQ(s.lastVisible, 46);

    struct Case {
        const char* what;
        double top;
        double dy;
        int rowCount;
        bool moved;
        double newTop;
        int row;
    };
    // The thumb's top is clamped to 15 to 80. A push past either end does not move it, while a
    // drag or click beyond the travel lands on the nearer end.
    const Case cases[] = {
        {"pushed up at the top", 15, -3, 100, false, 0, 0},
        {"pushed down at the bottom", 80, 3, 100, false, 0, 0},
        {"onto the up arrow", 30, -20, 100, true, 15, 1},
        {"onto the down arrow", 30, 60, 100, true, 80, 100},
        {"short list", 15, 30, 6, true, 45, 1},
        {"track click below the travel", 86, 0, 100, true, 80, 100},
        {"empty list", 15, 30, 0, true, 45, 0},
    };
    for (const Case& c : cases) {
        const ThumbDragStep step = DragThumb(t, c.top, c.dy, c.rowCount, 1);
        EXPECT_EQ(step.moved, c.moved) << c.what;
        // A step that did not move has no position or row to check.
        if (!c.moved)
            continue;
        EXPECT_EQ(step.thumbTop, c.newTop) << c.what;
        EXPECT_EQ(step.row, c.row) << c.what;
    }
}
