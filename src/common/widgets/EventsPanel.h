#pragma once
// The events list of a tool window: what its jobs and the window itself did,
// a row each (icon, time "hh:mm:ss", text), read-only, the newest row kept in
// view. It is the only record of what failed, so it is always shown: joined
// below the window's skinned face, which keeps its size and every control at
// its place while the window grows by the panel's height.

#include "common/skin/EventsSheet.h"

#include <QIcon>
#include <QPixmap>
#include <QWidget>

#include <array>

class ReportListView;

class EventsPanel : public QWidget {
    Q_OBJECT
public:
    static constexpr int PanelHeight = 120;

    explicit EventsPanel(QWidget* parent = nullptr);

    int rowCount() const;
    // Row i is 1-based, as the list counts; empty / 0 outside the rows.
    QString rowText(int i) const;
    QString rowTime(int i) const;
    int rowIcon(int i) const;
    ReportListView* list() const { return list_; }

public slots:
    // icon is an EventIcon number; another number shows no icon.
    void addRow(int icon, const QString& text);
    void clear();

private:
    // The picture of an icon number (0 the clear one), cut from the strip
    // once and shared by every row of its kind.
    const QIcon& iconOf(int icon);

    ReportListView* list_;
    QPixmap strip_;
    std::array<QIcon, EventsSheet::IconCount + 1> icons_;
};

// Joins a new events panel below the face of window, a window set up by
// SetupSkinnedWindow: the face's size is the window's fixed size now. The
// window grows by the panel's height, stays centred and keeps its rounded
// corners.
EventsPanel* AttachEventsPanel(QWidget* window, int cornerWidth, int cornerHeight);
