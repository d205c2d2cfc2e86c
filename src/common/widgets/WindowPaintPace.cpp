#include "common/widgets/WindowPaintPace.h"

#include "common/widgets/PaintPace.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <algorithm>

namespace {

constexpr int PaceMilliseconds = 1000 / PaintPace::PaintsPerSecond;

}

WindowPaintPace::WindowPaintPace(QWidget* window) : window_(window)
{
    pace_.setSingleShot(true);
    connect(&pace_, &QTimer::timeout, this, &WindowPaintPace::release);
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
    lastPaint_.invalidate();
    window_->installEventFilter(this);
}

void WindowPaintPace::stop()
{
    if (!active_)
        return;
    active_ = false;
    pace_.stop();
    window_->removeEventFilter(this);
    release();
}

bool WindowPaintPace::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != window_ || event->type() != QEvent::UpdateRequest)
        return false;
    if (lastPaint_.isValid() && !lastPaint_.hasExpired(PaceMilliseconds)) {
        // Qt asks for no further request until this one is handled: the
        // window's changes gather until release() sends it again.
        held_ = true;
        if (!pace_.isActive())
            pace_.start(int(std::max<qint64>(1, PaceMilliseconds - lastPaint_.elapsed())));
        return true;
    }
    held_ = false;
    lastPaint_.start();
    return false;
}

void WindowPaintPace::release()
{
    if (!held_)
        return;
    held_ = false;
    QCoreApplication::postEvent(window_, new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
}
