#pragma once
// The selected marks of the playlist list, as the play order reads them.

#include "platform/controls/ReportListView.h"
#include "playlist/PlayOrder.h"

class ListViewMarks : public SelectionMarks {
public:
    explicit ListViewMarks(ReportListView& list) : list_(list) {}
    int RowCount() const override { return list_.RowCount(); }
    bool IsSelected(int position) const override { return list_.IsSelected(position); }
    void SetSelected(int position, bool selected) override { list_.SetSelected(position, selected); }

private:
    ReportListView& list_;
};
