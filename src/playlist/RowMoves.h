#pragma once
// Moving the selected playlist rows one place up or down. The rows keep
// their places; neighbours exchange their contents, and the selection goes
// with the content. Each row is tested once, in walking order, with the mark
// it holds at that moment, so a block of selected rows moves as a whole and,
// against the list's edge, rotates by one place.

#include <vector>

// One exchange of the contents of rows i and j (1-based).
struct RowSwap {
    int i;
    int j;
    bool operator==(const RowSwap&) const = default;
};

struct RowMovePlan {
    std::vector<RowSwap> swaps;  // in the order they are to be made
    int scrollTarget = 0;        // the row to scroll into view; 0 when nothing moved
};

// selected[k] is the mark of row k + 1.
RowMovePlan PlanRowMoves(std::vector<bool> selected, bool up);
