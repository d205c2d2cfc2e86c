#pragma once
// Paces the paints of a whole window while a job reports into it: its
// controls' changes, however many turns of the event loop they are spread
// over, are painted together at most PaintPace::PaintsPerSecond times a
// second (the first at once, the last always). A job that changes a label,
// a row or a bar in each of its short steps otherwise makes a paint of the
// window, and a flush to the display, of each step: on a busy display more
// than the work of a step.
//
// Qt keeps a window's changes as dirty regions until its UpdateRequest
// comes; a request inside the pace is held back and one is sent at the
// pace's end, so nothing changed is lost. Only while active: a window that
// no job reports into paints as usual.

#include "platform/jobs/ReportPace.h"

#include <QObject>

class QWidget;

class WindowPaintPace : public QObject {
public:
    explicit WindowPaintPace(QWidget* window);
    ~WindowPaintPace() override;

    void start();
    // Ends the pace; a paint held back goes at once.
    void stop();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void release();

    QWidget* window_;
    ReportPace pace_;
    bool active_ = false;
};
