#include "common/widgets/WindowPaintPace.h"

#include "common/widgets/PaintPace.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

WindowPaintPace::WindowPaintPace(QWidget* window)
    : window_(window), pace_(1000 / PaintPace::PaintsPerSecond, [this] { release(); })
{
}

WindowPaintPace::~WindowPaintPace()
{
    stop();
}

void WindowPaintPace::start()
{
    if (active_)
        return;
    active_ = true;
    pace_.reset();
    window_->installEventFilter(this);
}

void WindowPaintPace::stop()
{
    if (!active_)
        return;
    active_ = false;
    window_->removeEventFilter(this);
    pace_.flush();
}

bool WindowPaintPace::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != window_ || event->type() != QEvent::UpdateRequest)
        return false;
    // A request held back is the one Qt waits on before it sends another:
    // the window's changes gather until release() sends it again.
    return !pace_.offer();
}

// The request held back goes again; it passes, the pace being over.
void WindowPaintPace::release()
{
    QCoreApplication::postEvent(window_, new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
}
