#include "common/widgets/PaintPace.h"

#include <QWidget>

PaintPace::PaintPace(QWidget* widget) : widget_(widget)
{
    pace_.setSingleShot(true);
    pace_.setInterval(1000 / PaintsPerSecond);
    QObject::connect(&pace_, &QTimer::timeout, widget, [this] { ended(); });
}

void PaintPace::changed()
{
    if (pace_.isActive()) {
        changedInPace_ = true;
        return;
    }
    widget_->update();
    pace_.start();
}

void PaintPace::ended()
{
    if (!changedInPace_)
        return;
    changedInPace_ = false;
    widget_->update();
    pace_.start();
}
