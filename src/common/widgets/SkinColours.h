#pragma once
// The colours that Qt's own controls take on the dark skinned windows, the
// same as the skin generator's palette: lists, boxes, their headers and
// their scroll bars.

class QAbstractScrollArea;
class QColor;
class QWidget;

// A box (line edit, combo box) with its ground and ink in every state, and
// the skin's selection colours.
void UseBoxColours(QWidget* box, const QColor& ground, const QColor& ink);

// Dark ground, light ink, and the skin's button colours for the header and
// the scroll bars of a list (or any box) on a dark face.
void UseSkinListColours(QWidget* widget);
// Only the scroll bars of a list or box, for one with grounds of its own.
void UseSkinScrollBars(QAbstractScrollArea* area);
