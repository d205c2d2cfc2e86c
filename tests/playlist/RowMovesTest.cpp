/*
 * Checks PlanRowMoves, which turns the selection marks of a list into swaps of neighbouring rows
 * and a row to scroll to. The move helper applies every swap of a plan to both the row order and
 * the marks. Each case can then state the final order, which rows are selected after the move, and
 * where the view should scroll.
 */
#include "playlist/RowMoves.h"

#include <gtest/gtest.h>

#include <numeric>
#include <utility>

namespace {

struct Moved {
    std::vector<int> order;     // old row numbers, top to bottom
    std::vector<int> selected;  // rows selected afterwards
    int scrollTarget;
};

// Applies the plan to rows 1..count, so that the result reads as entries.
Moved move(int count, const std::vector<int>& selectedRows, bool up)
{
    // Marks and order are indexed from zero, while rows and swap indices count from one. That is
    // why r − 1 appears at every index.
    std::vector<bool> marks(static_cast<size_t>(count));
    for (int r : selectedRows)
        marks[static_cast<size_t>(r - 1)] = true;
    std::vector<int> order(static_cast<size_t>(count));
    std::iota(order.begin(), order.end(), 1);
    std::vector<bool> after = marks;
    const RowMovePlan plan = PlanRowMoves(marks, up);
    for (const RowSwap& s : plan.swaps) {
        EXPECT_EQ(std::abs(s.i - s.j), 1) << "only neighbours exchange";
        std::swap(order[static_cast<size_t>(s.i - 1)], order[static_cast<size_t>(s.j - 1)]);
        // std::vector<bool> stores bits and hands out proxy references, so its elements are
        // exchanged through its static swap taking two proxies.
        std::vector<bool>::swap(after[static_cast<size_t>(s.i - 1)], after[static_cast<size_t>(s.j - 1)]);
    }
    Moved m{order, {}, plan.scrollTarget};
    for (int r = 1; r <= count; ++r)
        if (after[static_cast<size_t>(r - 1)])
            m.selected.push_back(r);
    return m;
}

}

TEST(RowMovesTest, SelectedRowsMoveOnePlaceAndRotateAtTheEdges)
{
    struct Case {
        const char* what;
        int count;
        std::vector<int> selected;
        bool up;
        std::vector<int> order;
        std::vector<int> selectedAfter;
        int scrollTarget;
    };
    // For "block of two up", rows 3 and 4 each swap with the row above, giving 1,3,4,2,5,6 with
    // rows 2 and 3 selected. A block against the edge rotates instead: 1,2,3 up becomes 2,3,1 with
    // all three still selected. The scroll target is 0 exactly in the cases where nothing moves.
    const Case cases[] = {
        {"nothing selected", 4, {}, true, {1, 2, 3, 4}, {}, 0},
        {"row 1 never moves up", 4, {1}, true, {1, 2, 3, 4}, {1}, 0},
        {"last row never moves down", 4, {4}, false, {1, 2, 3, 4}, {4}, 0},
        {"block of two up", 6, {3, 4}, true, {1, 3, 4, 2, 5, 6}, {2, 3}, 1},
        {"block at the top, up", 6, {1, 2}, true, {2, 1, 3, 4, 5, 6}, {1, 2}, 1},
        {"three at the top rotate", 3, {1, 2, 3}, true, {2, 3, 1}, {1, 2, 3}, 1},
        {"three at the bottom rotate", 10, {8, 9, 10}, false, {1, 2, 3, 4, 5, 6, 7, 10, 8, 9}, {8, 9, 10}, 10},
        {"two at the bottom exchange", 10, {9, 10}, false, {1, 2, 3, 4, 5, 6, 7, 8, 10, 9}, {9, 10}, 10},
        {"row 5 of 10 down", 10, {5}, false, {1, 2, 3, 4, 6, 5, 7, 8, 9, 10}, {6}, 7},
        {"row 8 of 10 down shows the moved row", 10, {8}, false, {1, 2, 3, 4, 5, 6, 7, 9, 8, 10}, {9}, 9},
        {"row 9 of 10 down", 10, {9}, false, {1, 2, 3, 4, 5, 6, 7, 8, 10, 9}, {10}, 10},
        {"row 5 of 10 up", 10, {5}, true, {1, 2, 3, 5, 4, 6, 7, 8, 9, 10}, {4}, 3},
        {"apart rows move each", 6, {2, 5}, true, {2, 1, 3, 5, 4, 6}, {1, 4}, 1},
        {"empty list", 0, {}, false, {}, {}, 0},
    };
    for (const Case& c : cases) {
        const Moved m = move(c.count, c.selected, c.up);
        EXPECT_EQ(m.order, c.order) << c.what;
        EXPECT_EQ(m.selected, c.selectedAfter) << c.what;
        EXPECT_EQ(m.scrollTarget, c.scrollTarget) << c.what;
    }
}
