#pragma once
// What a list on the screen shows, read row by row into plain lists that a
// test compares whole: the rows of an event panel and of a report list.

#include <QList>
#include <QStringList>

class EventsPanel;
class ReportListView;

// The event rows' texts and icons, first row first.
QStringList EventRowTexts(const EventsPanel& panel);
QList<int> EventRowIcons(const EventsPanel& panel);

// A report list's row texts, one cell of every row, and the rows' check marks.
QStringList ListRowTexts(const ReportListView& list);
QStringList ListRowCells(const ReportListView& list, int cell);
QList<bool> ListRowChecks(const ReportListView& list);
