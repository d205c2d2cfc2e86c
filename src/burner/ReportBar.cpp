#include "burner/ReportBar.h"

#include <QStyleOptionProgressBar>
#include <QStylePainter>

#include <algorithm>

namespace {

QStyleOptionProgressBar BarOption(const QWidget& bar, int value)
{
    QStyleOptionProgressBar option;
    option.initFrom(&bar);
    option.state |= QStyle::State_Horizontal;
    option.minimum = 0;
    option.maximum = 100;
    option.progress = value;
    option.textVisible = false;
    return option;
}

}

ReportBar::ReportBar(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    pace_.setSingleShot(true);
    pace_.setInterval(1000 / PaintsPerSecond);
    connect(&pace_, &QTimer::timeout, this, &ReportBar::paceEnded);
}

void ReportBar::setValue(int value)
{
    value = std::clamp(value, 0, 100);
    if (value == value_)
        return;
    value_ = value;
    emit valueChanged(value);
    if (pace_.isActive()) {
        changedInPace_ = true;
        return;
    }
    update();
    pace_.start();
}

void ReportBar::paceEnded()
{
    if (!changedInPace_)
        return;
    changedInPace_ = false;
    update();
    pace_.start();
}

QSize ReportBar::sizeHint() const
{
    const QStyleOptionProgressBar option = BarOption(*this, value_);
    return style()->sizeFromContents(QStyle::CT_ProgressBar, &option, QSize(100, fontMetrics().height() + 8), this);
}

void ReportBar::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    painter.drawControl(QStyle::CE_ProgressBar, BarOption(*this, value_));
}
