/*
 * Paints ReportBar with the style's progress-bar control and ReadOut as one line of text. Each
 * keeps its own value and ignores a repeated equal value, and each sizes itself from the style or
 * the font.
 */
#include "burner/ReportBar.h"

#include <QPainter>
#include <QStyleOptionProgressBar>
#include <QStylePainter>

#include <algorithm>

namespace {

// Size and paint share this option so that they agree; the range is fixed at 0..100 and no text is
// drawn.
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
}

void ReportBar::setValue(int value)
{
    // Clamping comes before the comparison, so setting 150 after 100 changes nothing and emits no
    // signal.
    value = std::clamp(value, 0, 100);
    if (value == value_)
        return;
    value_ = value;
    emit valueChanged(value);
    pace_.changed();
}

QSize ReportBar::sizeHint() const
{
    const QStyleOptionProgressBar option = BarOption(*this, value_);
    // Starts from 100 px wide and font height plus 8 tall, and the style adds its frame to that.
    return style()->sizeFromContents(QStyle::CT_ProgressBar, &option, QSize(100, fontMetrics().height() + 8), this);
}

void ReportBar::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    painter.drawControl(QStyle::CE_ProgressBar, BarOption(*this, value_));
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
    // Exactly the text's width in the current font, so a layout that uses the hint fits the text.
    return {fontMetrics().horizontalAdvance(text_), fontMetrics().height()};
}

void ReadOut::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // A disabled readout draws in the Disabled window-text colour.
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text_);
}
