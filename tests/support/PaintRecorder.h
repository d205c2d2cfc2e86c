#pragma once
// Records what a widget shows at each of its paints, read by a function of
// the test's at the moment the paint event arrives.

#include <QEvent>
#include <QObject>
#include <QWidget>

#include <QtGlobal>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

template <typename Value>
class PaintRecorder : public QObject {
public:
    PaintRecorder(QWidget& widget, std::function<Value()> shown) : shown_(std::move(shown))
    {
        widget.installEventFilter(this);
    }
    std::vector<Value> painted;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted.push_back(shown_());
        return false;
    }

private:
    std::function<Value()> shown_;
};

// The most paints a run of changes paced at paceMs may cause when the run
// took runMs: the first at once, one per pace while it lasted, and the last
// one held back; never under least, the allowance of a quick run.
inline size_t PacedPaintsAtMost(qint64 runMs, int paceMs, size_t least)
{
    return std::max(least, size_t(2 + runMs / paceMs));
}
