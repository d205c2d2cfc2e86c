/*
 * Turns lists on the screen into plain lists. EveryRow calls a reader for each row number and
 * collects the results in order. Each public function passes the widget's row count and a lambda
 * that reads one row.
 */
#include "support/ListContents.h"

#include "common/widgets/EventsPanel.h"
#include "platform/controls/ReportListView.h"

namespace {

// One value of every row, rows numbered from 1 as the lists count them.
template <typename Value, typename Read>
QList<Value> EveryRow(int rows, Read read)
{
    QList<Value> values;
    values.reserve(rows);
    // Rows run from 1 to rows inclusive, so a count of zero or less gives an empty list.
    for (int row = 1; row <= rows; ++row)
        values << read(row);
    return values;
}

}

QStringList EventRowTexts(const EventsPanel& panel)
{
    return EveryRow<QString>(panel.rowCount(), [&](int row) { return panel.rowText(row); });
}

QList<int> EventRowIcons(const EventsPanel& panel)
{
    return EveryRow<int>(panel.rowCount(), [&](int row) { return panel.rowIcon(row); });
}

QStringList ListRowTexts(const ReportListView& list)
{
    return EveryRow<QString>(list.RowCount(), [&](int row) { return list.Text(row); });
}

QStringList ListRowCells(const ReportListView& list, int cell)
{
    return EveryRow<QString>(list.RowCount(), [&](int row) { return list.Cell(row, cell); });
}

QList<bool> ListRowChecks(const ReportListView& list)
{
    return EveryRow<bool>(list.RowCount(), [&](int row) { return list.IsChecked(row); });
}
