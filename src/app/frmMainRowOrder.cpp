// The order of the main window's playlist rows: the sorts of the "Sort by..."
// menus and moving the selected rows up and down.

#include "app/frmMain.h"

#include "playlist/ListViewRows.h"
#include "playlist/RowMoves.h"
#include "playlist/RowTexts.h"
#include "playlist/SortKeys.h"

void frmMain::OrderList(int16_t Index)
{
    // The direction flips on every call, whatever the column; a key that
    // cannot be made leaves the row's old one.
    if (const std::optional<int> column = SortColumnFor(Index)) {
        if (*column == RowCell::SortKey)
            writeSortKeys(Index);
        ListViewPlaylist->SetSortKey(*column);
    }
    ListViewPlaylist->SetSortOrder(ListViewPlaylist->SortOrder() ^ 1);
}

void frmMain::writeSortKeys(int16_t Index)
{
    ListViewPlaylist->BeginBulkUpdate();
    for (int p = 1; p <= ListViewPlaylist->RowCount(); ++p)
        if (const std::optional<QString> key = SortKeyFor(Index, ListViewPlaylist->Text(p)))
            ListViewPlaylist->SetCell(p, RowCell::SortKey, *key);
    ListViewPlaylist->EndBulkUpdate();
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
    const PlaylistEntry first = RowEntry(list, I);
    const bool firstBold = list.IsBold(I);
    SetRowEntry(list, I, RowEntry(list, J));
    list.SetBold(I, list.IsBold(J));
    SetRowEntry(list, J, first);
    list.SetBold(J, firstBold);
}
