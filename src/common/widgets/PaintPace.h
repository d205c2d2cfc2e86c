#pragma once
// Paces the paints of a control that follows a job's reports: the first
// change paints at once, later ones at most PaintsPerSecond times a second
// (the last value always shows). Reports can come every millisecond, and a
// paint of the dialog for each one costs more than the report's work.

#include "platform/jobs/ReportPace.h"

class QWidget;

class PaintPace {
public:
    static constexpr int PaintsPerSecond = 25;

    explicit PaintPace(QWidget* widget);
    // The control's look changed: paint it now or at the end of the pace.
    void changed();

private:
    void paint();

    QWidget* widget_;
    ReportPace pace_;
};
