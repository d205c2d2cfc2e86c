#pragma once
// Placing a window over another one.

#include <QSize>

class QWidget;

// Centres window (at its size after its layout is applied) over the window
// of over, kept on the screen; on the screen when over is null.
void CentreOver(QWidget* window, const QWidget* over);
// The same for a window that opens at a size of its own: wanted, made
// smaller where the screen has less room.
void CentreOver(QWidget* window, const QWidget* over, const QSize& wanted);

// A window's size for wanted on a screen whose free area (without panels and
// docks) is available: no larger than that area less the window manager's
// frame around it.
QSize SizeOnScreen(const QSize& wanted, const QSize& available);
