#pragma once
// Mouse input sent straight to a widget, in its own pixels, as the window
// system would deliver it (no real pointer needed offscreen).

#include <QEvent>
#include <QPointF>

class QWidget;

// Sends a mouse event to widget at pos with the buttons held.
void SendMouse(QWidget* widget, QEvent::Type type, QPointF pos, Qt::MouseButton button,
               Qt::MouseButtons buttons);
void MoveOver(QWidget* widget, QPointF pos = {2, 2}, Qt::MouseButtons buttons = Qt::NoButton);
void Press(QWidget* widget, QPointF pos = {2, 2}, Qt::MouseButton button = Qt::LeftButton);
void Release(QWidget* widget, QPointF pos = {2, 2}, Qt::MouseButton button = Qt::LeftButton);
// A left click: press and release.
void Click(QWidget* widget, QPointF pos = {2, 2});
// A double click: a click, then the second press as a double click, then its release.
void DoubleClick(QWidget* widget, QPointF pos = {2, 2});
