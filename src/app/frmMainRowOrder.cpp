// The order of the main window's playlist rows: the sorts of the "Sort by..."
// menus and moving the selected rows up and down.

#include "app/frmMain.h"

#include "playlist/RowMoves.h"
#include "playlist/RowTexts.h"
#include "playlist/SortKeys.h"

void frmMain::OrderList(int16_t Index)
{
    // The direction flips on every call, whatever the column; a key that
    // cannot be made leaves the row's old one.
    if (const std::optional<int> column = SortColumnFor(Index)) {
        if (*column == SortKeyColumn) {
            ListViewPlaylist->BeginBulkUpdate();
            for (int p = 1; p <= ListViewPlaylist->RowCount(); ++p)
                if (const std::optional<QString> key = SortKeyFor(Index, ListViewPlaylist->Text(p)))
                    ListViewPlaylist->SetCell(p, SortKeyColumn, *key);
            ListViewPlaylist->EndBulkUpdate();
        }
        ListViewPlaylist->SetSortKey(*column);
    }
    ListViewPlaylist->SetSortOrder(ListViewPlaylist->SortOrder() ^ 1);
}

void frmMain::ListUpDown(int16_t Up)
{
    const int count = ListViewPlaylist->RowCount();
    if (count == 0)
        return;
    std::vector<bool> marks(static_cast<size_t>(count));
    for (int p = 1; p <= count; ++p)
        marks[static_cast<size_t>(p - 1)] = ListViewPlaylist->IsSelected(p);
    const RowMovePlan plan = PlanRowMoves(std::move(marks), Up == -1);
    ListViewPlaylist->BeginBulkUpdate();
    for (const RowSwap& swap : plan.swaps)
        SwapListViewItem(swap.i, swap.j);
    ListViewPlaylist->EndBulkUpdate();
    if (plan.scrollTarget != 0)
        ListViewPlaylist->EnsureVisible(plan.scrollTarget);
    MoveScrollBar();
}

void frmMain::SwapListViewItem(int I, int J)
{
    // The row number and the sort key stay with the place; the rest of the
    // row travels with its entry, the playing row's bold mark included.
    ReportListView& list = *ListViewPlaylist;
    constexpr int MovedCells = 6;
    struct Content {
        QString title;
        QString cells[MovedCells];
        bool selected;
        bool bold;
    };
    auto take = [&](int p) {
        Content c{KillTitleHead(list.Text(p)), {}, list.IsSelected(p), list.IsBold(p)};
        for (int k = 1; k <= MovedCells; ++k)
            c.cells[k - 1] = list.Cell(p, k);
        return c;
    };
    auto put = [&](int p, const Content& c) {
        list.SetText(p, RowText(p, c.title));
        for (int k = 1; k <= MovedCells; ++k)
            list.SetCell(p, k, c.cells[k - 1]);
        list.SetSelected(p, c.selected);
        list.SetBold(p, c.bold);
    };
    const Content first = take(I);
    put(I, take(J));
    put(J, first);
}
