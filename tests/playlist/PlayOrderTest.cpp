/*
 * Checks how FindNextSel, FindLastSel and FindFileRND choose the next row over selection marks.
 * Marks is an in-memory SelectionMarks with 1-based rows. setItems writes the CurPlayItem and
 * LastPlayItem globals the functions start from, so each case sets them just before its call. Each
 * table row also gives the selection expected after the forward step, since stepping can change
 * the marks.
 */
#include "playlist/PlayItems.h"
#include "playlist/PlayOrder.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

class Marks : public SelectionMarks {
public:
    // Rows are 1-based, so row s is stored at index s-1.
    Marks(int count, std::set<int> selected) : rows_(static_cast<size_t>(count), false)
    {
        for (int s : selected)
            rows_[static_cast<size_t>(s - 1)] = true;
    }
    int RowCount() const override { return static_cast<int>(rows_.size()); }
    // Rows out of range read as unselected and writes to them are ignored, so probing row 0 or a
    // row past the end is defined.
    bool IsSelected(int p) const override { return p >= 1 && p <= RowCount() && rows_[static_cast<size_t>(p - 1)]; }
    void SetSelected(int p, bool s) override
    {
        if (p >= 1 && p <= RowCount())
            rows_[static_cast<size_t>(p - 1)] = s;
    }
    std::set<int> Selected() const
    {
        std::set<int> out;
        for (int i = 1; i <= RowCount(); ++i)
            if (IsSelected(i))
                out.insert(i);
        return out;
    }

private:
    std::vector<bool> rows_;
};

// The globals are int16_t, so the cast narrows.
void setItems(int cur, int last)
{
    CurPlayItem = static_cast<int16_t>(cur);
    LastPlayItem = static_cast<int16_t>(last);
}

// One table row holds the list size, the selected rows, the two globals, the expected next and
// previous rows, and the selection after the forward step.
struct StepCase {
    int rows;
    std::set<int> selected;
    int cur, last;
    int next, previous;
    std::set<int> selectedAfterNext;
};

}

TEST(PlayOrderTest, NextAndPreviousTable)
{
    const StepCase cases[] = {
        // wrap-around at both ends, the mark following playback
        {6, {6}, 6, 6, 1, 5, {1}},
        {6, {1}, 1, 1, 2, 6, {2}},
        // a walk through several selected rows leaves the selection alone
        {8, {2, 5}, 5, 5, 2, 2, {2, 5}},
        {8, {2, 5}, 2, 2, 5, 5, {2, 5}},
        {8, {2, 5, 7}, 5, 5, 7, 2, {2, 5, 7}},
        {8, {5, 7}, 3, 3, 5, 7, {5, 7}},
        // row 3 played, row 7 clicked: the step starts from the row played last
        {8, {7}, 7, 3, 4, 2, {4, 7}},
        // a single row stays selected
        {1, {1}, 1, 1, 1, 1, {1}},
        // nothing played yet: the start row is CurPlayItem
        {4, {}, 2, 0, 3, 1, {3}},
        // rows deleted below LastPlayItem
        {3, {}, 3, 5, 1, 4, {1}},
        {3, {1, 3}, 3, 5, 1, 3, {1, 3}},
        // an empty list
        {0, {}, 0, 0, 1, 0, {}},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rows << " rows, last " << c.last);
        Marks forward(c.rows, c.selected);
        setItems(c.cur, c.last);
        EXPECT_EQ(FindNextSel(forward, false), c.next);
        EXPECT_EQ(forward.Selected(), c.selectedAfterNext);
        // A fresh Marks and fresh globals are needed for the backward step, since the forward step
        // changes both.
        Marks backward(c.rows, c.selected);
        setItems(c.cur, c.last);
        EXPECT_EQ(FindLastSel(backward, false), c.previous);
    }
}

// With LastPlayItem 0, the step starts from CurPlayItem 3 and gives 4, and LastPlayItem becomes 3
// instead of staying 0.
TEST(PlayOrderTest, StartRowIsTakenFromCurPlayItemOnlyOnce)
{
    Marks rows(5, {});
    setItems(3, 0);
    EXPECT_EQ(FindNextSel(rows, false), 4);
    EXPECT_EQ(LastPlayItem, 3);
    EXPECT_EQ(FindSel(rows), 1);
}

// With row 3 last played and row 7 clicked, next gives 4 and selects it as well, so later steps
// alternate between 4 and 7.
TEST(PlayOrderTest, ClickedRowThenNextAlternatesBetweenTwoRows)
{
    Marks rows(8, {7});
    setItems(7, 3);
    const int first = FindNextSel(rows, false);
    ASSERT_EQ(first, 4);
    // The player opens row 4; with rows 4 and 7 selected the steps walk them.
    setItems(first, first);
    EXPECT_EQ(FindNextSel(rows, false), 7);
    setItems(7, 7);
    EXPECT_EQ(FindNextSel(rows, false), 4);
}

namespace {
double drawValue = 0;
// Returns whatever drawValue holds, so each case fixes its own draw.
double fixedDraw() { return drawValue; }
}

TEST(PlayOrderTest, ShuffleDrawsAmongSelectedRowsOrAllRows)
{
    // The real generator is restored with nullptr at the end, so later tests draw normally.
    SetRandomDrawForTesting(fixedDraw);
    struct Case { double u; int rows; std::set<int> selected; int expected; std::set<int> after; };
    // The expected rows fit taking index floor(u × count): with rows {2, 5, 7} and u 0.5, index 1
    // gives row 5; with one row selected, all 8 are drawn from, so 0.999 gives index 7, row 8.
    const Case cases[] = {
        {0.0, 8, {2, 5, 7}, 2, {2, 5, 7}},
        {0.5, 8, {2, 5, 7}, 5, {2, 5, 7}},
        {0.999, 8, {2, 5, 7}, 7, {2, 5, 7}},
        {0.0, 8, {3}, 1, {1}},
        {0.999, 8, {3}, 8, {8}},
        {0.3, 8, {}, 3, {3}},
        {0.5, 0, {}, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.u);
        drawValue = c.u;
        Marks rows(c.rows, c.selected);
        setItems(3, 3);
        EXPECT_EQ(FindNextSel(rows, true), c.expected);
        EXPECT_EQ(rows.Selected(), c.after);
    }
    SetRandomDrawForTesting(nullptr);
}

TEST(PlayOrderTest, RealGeneratorStaysInRangeAndVaries)
{
    Marks rows(50, {});
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
        setItems(1, 1);
        const int r = FindFileRND(rows);
        ASSERT_GE(r, 1);
        ASSERT_LE(r, 50);
        seen.insert(r);
        // This clears the mark the draw set, so every draw sees no selection and chooses among all
        // 50 rows.
        rows.SetSelected(r, false);
    }
    // Calls within one second must not repeat one draw.
    EXPECT_GT(seen.size(), 10u);
}
