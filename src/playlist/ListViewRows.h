#pragma once
// The playlist's rows as the list view holds them: which cell holds what, a
// whole entry of a row read and written at once, and a row's path. Every
// reader of the rows goes through these, so the cell numbers live only here.

#include "platform/controls/ReportListView.h"
#include "playlist/formats/PlaylistEntry.h"
#include "playlist/formats/RowCells.h"

// The entry of the row at position (1-based): the title without the row
// number, the cells and the selected mark.
PlaylistEntry RowEntry(const ReportListView& list, int position);
// Writes entry into the row at position, numbered by that position; the sort
// key and the bold mark stay with the place.
void SetRowEntry(ReportListView& list, int position, const PlaylistEntry& entry);
// Appends the entries as rows numbered on from the last row, in one update of
// the view; the rows take the entries' texts.
void AppendRowEntries(ReportListView& list, PlaylistEntries&& entries);
// The full path of the row's file: its folder followed by its file name.
QString RowPath(const ReportListView& list, int position);
