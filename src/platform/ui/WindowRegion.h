#pragma once
// Clips a window to a rounded rectangle, in place of a window region.

class QWidget;

// Clips window to the rounded rectangle from (0, 0) to (width, height) whose
// corners are quarter ellipses of ellipseWidth x ellipseHeight pixels.
// Pixels outside are not drawn and take no input. A later call replaces it.
void SetRoundedRegion(QWidget* window, int width, int height, int ellipseWidth, int ellipseHeight);
