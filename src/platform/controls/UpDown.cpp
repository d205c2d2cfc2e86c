/*
 * Builds the control from two auto-repeating arrow buttons stacked with no margin or gap. Each
 * click steps the held value by the increment within Min..Max, and only a step that really moves
 * the value emits Change.
 */
#include "platform/controls/UpDown.h"

#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

UpDown::UpDown(QWidget* parent)
    : QWidget(parent), up_(new QToolButton(this)), down_(new QToolButton(this))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (auto [button, arrow] : {std::pair{up_, Qt::UpArrow}, std::pair{down_, Qt::DownArrow}}) {
        button->setArrowType(arrow);
        button->setAutoRepeat(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        layout->addWidget(button);
    }
    connect(up_, &QToolButton::clicked, this, &UpDown::stepUp);
    connect(down_, &QToolButton::clicked, this, &UpDown::stepDown);
}

void UpDown::SetValue(int value)
{
    value_ = std::clamp(value, min_, max_);
}

void UpDown::SetRange(int min, int max)
{
    min_ = min;
    // A max below min is raised to min, so the range is never inverted and clamp's precondition
    // holds; for example, SetRange(5, 2) gives the range 5..5 and the value 5.
    max_ = std::max(min, max);
    value_ = std::clamp(value_, min_, max_);
}

void UpDown::stepUp()
{
    step(increment_);
}

void UpDown::stepDown()
{
    step(-increment_);
}

void UpDown::step(int by)
{
    const int next = std::clamp(value_ + by, min_, max_);
    // At a limit nothing is emitted: a value of 10 in 0..10 with increment 1 clamps back to 10.
    if (next == value_)
        return;
    value_ = next;
    emit Change();
}

QSize UpDown::sizeHint() const
{
    return {17, 24};
}
