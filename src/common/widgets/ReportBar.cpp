/*
 * Two report controls that repaint through a pace rather than on every change. ReportBar draws the
 * style's progress bar from its own minimum, maximum and value, and ReadOut draws one line of
 * text. Both setters ignore repeated values, so an unchanged report costs no paint.
 */
#include "common/widgets/ReportBar.h"

#include <QPainter>
#include <QStyleOptionProgressBar>
#include <QStylePainter>

#include <algorithm>

namespace {

QStyleOptionProgressBar BarOption(const ReportBar& bar)
{
    QStyleOptionProgressBar option;
    option.initFrom(&bar);
    option.state |= QStyle::State_Horizontal;
    option.minimum = bar.minimum();
    option.maximum = bar.maximum();
    option.progress = bar.value();
    // With the text turned off, the style draws only the groove and the fill.
    option.textVisible = false;
    return option;
}

}

ReportBar::ReportBar(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void ReportBar::setValue(int value)
{
    // Out-of-range values are clamped, so in a range of 0 to 100 a value of 150 becomes 100.
    // valueChanged fires at once, while the paint waits for the pace.
    value = std::clamp(value, minimum_, maximum_);
    if (value == value_)
        return;
    value_ = value;
    emit valueChanged(value);
    pace_.changed();
}

void ReportBar::setRange(int minimum, int maximum)
{
    // A maximum below the minimum collapses the range, so setRange(10, 5) gives 10 to 10.
    maximum = std::max(minimum, maximum);
    if (minimum == minimum_ && maximum == maximum_)
        return;
    minimum_ = minimum;
    maximum_ = maximum;
    // A value left outside the new range restarts at the minimum and is signalled.
    if (value_ < minimum_ || value_ > maximum_) {
        value_ = minimum_;
        emit valueChanged(value_);
    }
    pace_.changed();
}

QSize ReportBar::sizeHint() const
{
    const QStyleOptionProgressBar option = BarOption(*this);
    // The width starts from 100 and the height from one text line plus 8; the style then turns
    // that into the bar's size.
    return style()->sizeFromContents(QStyle::CT_ProgressBar, &option, QSize(100, fontMetrics().height() + 8), this);
}

void ReportBar::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    painter.drawControl(QStyle::CE_ProgressBar, BarOption(*this));
}

ReadOut::ReadOut(const QString& text, QWidget* parent) : QWidget(parent), text_(text) {}

void ReadOut::setText(const QString& text)
{
    if (text == text_)
        return;
    text_ = text;
    pace_.changed();
}

QSize ReadOut::sizeHint() const
{
    return {fontMetrics().horizontalAdvance(text_), fontMetrics().height()};
}

void ReadOut::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The pen takes the palette's disabled text colour while the control is disabled.
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text_);
}
