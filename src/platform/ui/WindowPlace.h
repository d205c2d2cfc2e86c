#pragma once
// Placing a window over another one.

class QWidget;

// Centres window (at its size after its layout is applied) over the window
// of over, kept on the screen; on the screen when over is null.
void CentreOver(QWidget* window, const QWidget* over);
