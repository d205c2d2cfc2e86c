/*
 * Builds mouse events by hand and delivers them synchronously with sendEvent, so the widget has
 * handled each event before the call returns. Global positions come from mapToGlobal of the local
 * one. In buttons, a press counts its own button as held and a release counts none, and the
 * helpers chain down to SendMouse.
 */
#include "support/MouseInput.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

void SendMouse(QWidget* widget, QEvent::Type type, QPointF pos, Qt::MouseButton button,
               Qt::MouseButtons buttons)
{
    QMouseEvent event(type, pos, widget->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

void MoveOver(QWidget* widget, QPointF pos, Qt::MouseButtons buttons)
{
    SendMouse(widget, QEvent::MouseMove, pos, Qt::NoButton, buttons);
}

void Press(QWidget* widget, QPointF pos, Qt::MouseButton button)
{
    SendMouse(widget, QEvent::MouseButtonPress, pos, button, button);
}

void Release(QWidget* widget, QPointF pos, Qt::MouseButton button)
{
    SendMouse(widget, QEvent::MouseButtonRelease, pos, button, Qt::NoButton);
}

void Click(QWidget* widget, QPointF pos)
{
    Press(widget, pos);
    Release(widget, pos);
}

void DoubleClick(QWidget* widget, QPointF pos)
{
    Click(widget, pos);
    SendMouse(widget, QEvent::MouseButtonDblClick, pos, Qt::LeftButton, Qt::LeftButton);
    Release(widget, pos);
}
