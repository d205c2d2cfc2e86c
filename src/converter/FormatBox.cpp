#include "converter/FormatBox.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

FormatStringBox::FormatStringBox(QWidget* parent) : QLabel(parent)
{
    // Texts come from files (a template WAV's format): never rich text.
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The text stands where a line edit's would: inside its rim, two pixels in.
    setContentsMargins(3, 1, 3, 1);
    setBackgroundRole(QPalette::Base);
    setForegroundRole(QPalette::Text);
}

void FormatStringBox::paintEvent(QPaintEvent* event)
{
    {
        QPainter painter(this);
        QStyleOptionFrame frame;
        frame.initFrom(this);
        frame.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, this);
        frame.midLineWidth = 0;
        frame.state |= QStyle::State_Sunken | QStyle::State_ReadOnly;
        style()->drawPrimitive(QStyle::PE_PanelLineEdit, &frame, &painter, this);
    }
    QLabel::paintEvent(event);
}
