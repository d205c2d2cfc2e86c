#pragma once
// The colours that Qt's own controls take on the dark skinned windows, the
// same as the skin generator's palette: lists, boxes, their headers and
// their scroll bars.

class QAbstractScrollArea;
class QWidget;

// Dark ground, light ink, and the skin's button colours for the header and
// the scroll bars of a list (or any box) on a dark face.
void UseSkinListColours(QWidget* widget);
// Only the scroll bars of a list or box, for one with grounds of its own.
void UseSkinScrollBars(QAbstractScrollArea* area);
