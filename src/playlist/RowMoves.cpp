/*
 * Plans the exchanges that move the marked rows one place. It walks toward the far edge and swaps
 * each mark along with its content, so a later row is tested with the mark it holds at that
 * moment.
 */
#include "playlist/RowMoves.h"

#include <cstddef>
#include <utility>

RowMovePlan PlanRowMoves(std::vector<bool> selected, bool up)
{
    RowMovePlan plan;
    const int count = static_cast<int>(selected.size());
    auto marked = [&](int row) { return selected[static_cast<std::size_t>(row - 1)]; };
    auto exchange = [&](int i, int j) {
        plan.swaps.push_back({i, j});
        std::vector<bool>::swap(selected[static_cast<std::size_t>(i - 1)], selected[static_cast<std::size_t>(j - 1)]);
    };
    if (up) {
        for (int j = 2; j <= count; ++j) {
            if (!marked(j))
                continue;
            if (plan.swaps.empty())
                plan.scrollTarget = j > 2 ? j - 2 : 1;
            exchange(j - 1, j);
        }
    } else {
        for (int j = count - 1; j >= 1; --j) {
            if (!marked(j))
                continue;
            // Row 8 of 10 scrolls to 9, the moved row itself, not to 10.
            if (plan.swaps.empty())
                plan.scrollTarget = j < count - 2 ? j + 2 : j + 1;
            exchange(j + 1, j);
        }
    }
    return plan;
}
