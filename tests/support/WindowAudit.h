#pragma once
// Checks of a shown window that find by themselves the faults of look a
// person would otherwise spot on a screenshot. Each returns readable
// findings, one a line, and an empty list when all is well.
//
// - Overlaps: two visible sibling controls whose rectangles meet while
//   neither contains the other (a panel half over a button row). A label
//   without a ground of its own counts by its text; a line a pixel or two
//   thick may cross what it marks.
// - Illegible texts: a label's, box's, check box's, list's or button's text
//   below 4.5:1 against the pixels behind it, measured on a grab of the
//   window: the ground is the commonest colour of the text's rectangle, the
//   ink its glyphs' colour of the strongest contrast (for lists and text
//   views the palette's text colour, since selections paint other inks).
//   Disabled buttons, options and their labels may dim their words to say
//   they are locked; disabled boxes are measured like the others.
// - Hand cursors: named controls that do not show the pointing hand.

#include "support/QtPrinters.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

class QImage;
class QWidget;

// mayOverlap: decorations that lie over other controls by the window's own
// geometry (a display's frame pictures).
QStringList OverlappingSiblings(const QWidget& window, const QList<const QWidget*>& mayOverlap = {});
QStringList IllegibleTexts(const QWidget& window);
QStringList WithoutHandCursor(const QList<std::pair<QString, const QWidget*>>& controls);

// The contrast ratio of two colours (1 to 21), from their relative
// luminance in sRGB.
double ContrastRatio(const QColor& a, const QColor& b);
// The contrast of the text that the rectangle of image shows: its glyphs'
// strongest colour against its commonest one.
double TextContrastIn(const QImage& image);

// The overlap and the legibility checks as test expectations over window,
// which is shown (a screenshot test calls it beside each picture it saves).
void ExpectSoundLooks(const QWidget& window, const QList<const QWidget*>& mayOverlap = {});
