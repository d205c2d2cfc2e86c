/*
 * Each change repaints at once when the pace offers; otherwise the pace calls paint after 40 ms.
 */
#include "common/widgets/PaintPace.h"

#include <QWidget>

PaintPace::PaintPace(QWidget* widget) : widget_(widget), pace_(1000 / PaintsPerSecond, [this] { paint(); }) {}

void PaintPace::changed()
{
    if (pace_.offer())
        widget_->update();
}

void PaintPace::paint()
{
    pace_.went();
    widget_->update();
}
