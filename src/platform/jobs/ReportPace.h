#pragma once
// The pace at which a job's reports reach the window, on the owner's
// thread: the first report goes at once, later ones at most once an
// interval; one that comes inside the interval is held, and release() runs
// at the interval's end, so that the latest state always shows. Reports can
// come every millisecond, and each one shown costs a repaint.
//
// The rip shows its progress at this pace, and the windows' controls and
// whole windows pace their paints with it; a worker that decides itself when
// to report (the conversion's copy, the grabber) keeps its PaceClock. Each
// place keeps its own interval.

#include "platform/jobs/PaceClock.h"

#include <QTimer>

#include <functional>

class ReportPace {
public:
    ReportPace(int intervalMs, std::function<void()> release);
    ReportPace(const ReportPace&) = delete;
    ReportPace& operator=(const ReportPace&) = delete;

    // A report is due: true when it goes now (the interval starts again);
    // false when it is held until release().
    bool offer();
    // A report went regardless of the pace (a final one): the interval
    // starts again and a held one is dropped.
    void went();
    // A held report goes now (release()).
    void flush();
    // Drops a held report.
    void drop();
    // Forgets the last report, so that the next goes at once.
    void reset();

private:
    void ended();

    std::function<void()> release_;
    PaceClock clock_;
    QTimer timer_;
    bool held_ = false;
};
