#include "common/widgets/SkinStyle.h"

#include "common/widgets/SkinColours.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QProxyStyle>
#include <QStyleOption>
#include <QWidget>

#include <algorithm>

namespace {

// A light ink over a dark well: the skin's look (a light one keeps the
// platform's marks).
bool OnDarkGround(const QPalette& palette)
{
    return palette.color(QPalette::Base).lightness() < palette.color(QPalette::WindowText).lightness();
}

// A box or a circle drawn with the ink of the mark's words around the well,
// so that an unticked mark shows as plainly as a ticked one; the tick and the
// dot take the same ink.
void DrawMark(bool round, const QStyleOption& option, QPainter& painter)
{
    const QPalette& palette = option.palette;
    const QColor ink = palette.color(QPalette::WindowText);
    const int side = std::min(option.rect.width(), option.rect.height());
    QRectF mark(0, 0, side, side);
    mark.moveCenter(QRectF(option.rect).center());
    mark.adjust(0.5, 0.5, -0.5, -0.5);

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    QColor well = palette.color(QPalette::Base);
    if (option.state & QStyle::State_Sunken) {
        // Pressed: the well lights a little towards the ink.
        well.setRgbF(well.redF() * 0.8f + ink.redF() * 0.2f, well.greenF() * 0.8f + ink.greenF() * 0.2f,
                     well.blueF() * 0.8f + ink.blueF() * 0.2f);
    }
    painter.setPen(QPen(ink, 1.0));
    painter.setBrush(well);
    if (round)
        painter.drawEllipse(mark);
    else
        painter.drawRoundedRect(mark, 2.0, 2.0);

    if (round && (option.state & QStyle::State_On)) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(ink);
        const double inset = side * 0.28;
        painter.drawEllipse(mark.adjusted(inset, inset, -inset, -inset));
    } else if (!round && (option.state & QStyle::State_On)) {
        QPainterPath tick;
        tick.moveTo(mark.left() + side * 0.24, mark.top() + side * 0.52);
        tick.lineTo(mark.left() + side * 0.42, mark.top() + side * 0.70);
        tick.lineTo(mark.left() + side * 0.76, mark.top() + side * 0.30);
        painter.setPen(QPen(ink, std::max(1.5, side / 7.0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(tick);
    } else if (!round && (option.state & QStyle::State_NoChange)) {
        painter.setPen(QPen(ink, std::max(1.5, side / 7.0), Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(mark.left() + side * 0.28, mark.center().y()),
                         QPointF(mark.right() - side * 0.28, mark.center().y()));
    }
    painter.restore();
}

class SkinStyle : public QProxyStyle {
public:
    explicit SkinStyle(const QString& base) : QProxyStyle(base) {}

    using QProxyStyle::polish;
    void polish(QWidget* widget) override
    {
        QProxyStyle::polish(widget);
        if (widget->windowType() == Qt::Popup)
            FollowOwnersLook(widget);
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        if (element == PE_IndicatorCheckBox && roundMenuMark_)
            element = PE_IndicatorRadioButton;
        if ((element == PE_IndicatorCheckBox || element == PE_IndicatorRadioButton) && OnDarkGround(option->palette)) {
            DrawMark(element == PE_IndicatorRadioButton, *option, *painter);
            return;
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        if (element != CE_MenuItem || !item || item->checkType != QStyleOptionMenuItem::Exclusive
            || !item->icon.isNull()) {
            QProxyStyle::drawControl(element, option, painter, widget);
            return;
        }
        // The platform's style draws an exclusive entry's mark only while it
        // is ticked: drawn as a check box, its mark comes here and is drawn
        // round, in the same place, ticked or not.
        QStyleOptionMenuItem asBox = *item;
        asBox.checkType = QStyleOptionMenuItem::NonExclusive;
        roundMenuMark_ = true;
        QProxyStyle::drawControl(element, &asBox, painter, widget);
        roundMenuMark_ = false;
    }

private:
    mutable bool roundMenuMark_ = false;
};

}

void UseSkinStyle()
{
    if (dynamic_cast<const SkinStyle*>(QApplication::style()))
        return;
    QApplication::setStyle(new SkinStyle(QApplication::style()->name()));
}
