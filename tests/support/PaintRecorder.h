#pragma once
// Records what a widget shows at each of its paints, read by a function of
// the test's at the moment the paint event arrives.

#include <QEvent>
#include <QObject>
#include <QWidget>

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
