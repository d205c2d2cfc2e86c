/*
 * Maps a PlaylistEntry onto one list row and back. The row text carries the numbered title, and
 * cells Duration through Format carry the other texts in entry order. Appending moves the entries'
 * strings into the new rows and wraps more than one row in a bulk update.
 */
#include "playlist/ListViewRows.h"

#include "playlist/RowTexts.h"

namespace {

QStringList cellsOf(const PlaylistEntry& e)
{
    return {e.duration, e.type, e.size, e.folder, e.fileName, e.format};
}

}

PlaylistEntry RowEntry(const ReportListView& list, int position)
{
    PlaylistEntry e;
    // The stored text has the row number in front; it is stripped so the entry holds the bare
    // title.
    e.title = KillTitleHead(list.Text(position));
    e.duration = list.Cell(position, RowCell::Duration);
    e.type = list.Cell(position, RowCell::Type);
    e.size = list.Cell(position, RowCell::Size);
    e.folder = list.Cell(position, RowCell::Folder);
    e.fileName = list.Cell(position, RowCell::FileName);
    e.format = list.Cell(position, RowCell::Format);
    e.selected = list.IsSelected(position);
    return e;
}

void SetRowEntry(ReportListView& list, int position, const PlaylistEntry& entry)
{
    list.SetText(position, RowText(position, entry.title));
    const QStringList cells = cellsOf(entry);
    for (int k = RowCell::Duration; k <= RowCell::Format; ++k)
        list.SetCell(position, k, cells[k - 1]);
    list.SetSelected(position, entry.selected);
}

void AppendRowEntries(ReportListView& list, PlaylistEntries&& entries)
{
    // One row goes in as an insert; more as one reset of the view.
    const bool bulk = entries.size() > 1;
    if (bulk)
        list.BeginBulkUpdate();
    list.ReserveRows(entries.size());
    for (PlaylistEntry& e : entries) {
        // Each row is numbered one past the current last row, so numbering continues from the
        // existing rows.
        const int number = list.RowCount() + 1;
        QStringList columns;
        columns.reserve(RowCell::SortKey + 1);
        columns << RowText(number, e.title);
        // The title is done with: its room serves the next row's text.
        e.title = QString();
        columns << std::move(e.duration) << std::move(e.type) << std::move(e.size) << std::move(e.folder)
                << std::move(e.fileName) << std::move(e.format);
        const int p = list.AddRowOfColumns(std::move(columns));
        // The mark goes on the position the list reports for the new row.
        list.SetSelected(p, e.selected);
    }
    if (bulk)
        list.EndBulkUpdate();
}

QString RowPath(const ReportListView& list, int position)
{
    return list.Cell(position, RowCell::Folder) + list.Cell(position, RowCell::FileName);
}
