/*
 * Paints a label and a combo box face whose text is too wide for its room cut at the right with an
 * ellipsis, while the widgets keep the full text. The combo box paints the cut text that faceText
 * computes.
 */
#include "common/widgets/ElidedControls.h"

#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStylePainter>

void ElidedLabel::paintEvent(QPaintEvent* event)
{
    const QRect room = contentsRect();
    if (fontMetrics().horizontalAdvance(text()) <= room.width()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    // Otherwise the style draws the cut text in the contents rectangle, with the label's
    // alignment, palette and enabled state.
    style()->drawItemText(&painter, room, int(alignment()), palette(), isEnabled(),
                          fontMetrics().elidedText(text(), Qt::ElideRight, room.width()), foregroundRole());
}

QString ElidedComboBox::faceText() const
{
    QStyleOptionComboBox option;
    initStyleOption(&option);
    const QRect room = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    return fontMetrics().elidedText(option.currentText, Qt::ElideRight, room.width() - 2);
}

void ElidedComboBox::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    // Only this copy of the option gets the cut text; the frame and arrow above were drawn from
    // the full one.
    option.currentText = faceText();
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}
