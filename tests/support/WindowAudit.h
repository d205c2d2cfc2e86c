#pragma once
// Checks of a shown window that find by themselves the faults of look a
// person would otherwise spot on a screenshot. Each returns readable
// findings, one a line, and an empty list when all is well.
//
// - Overlaps: two visible sibling controls whose rectangles meet while
//   neither contains the other (a panel half over a button row). A label
//   without a ground of its own counts by its text; a line a pixel or two
//   thick may cross what it marks.
// - Illegible texts: a label's, box's, check box's, list's, button's or
//   group's text below 4.5:1 against the pixels behind it, measured on a
//   grab of the window: the ground is the commonest colour of the text's rectangle, the
//   ink its glyphs' colour of the strongest contrast (for lists and text
//   views the palette's text colour, since selections paint other inks).
//   Disabled buttons, options and their labels may dim their words to say
//   they are locked; disabled boxes and group titles are measured like the
//   others.
// - Faint marks: a check box's or an option's mark, ticked or not, below
//   3:1 against the ground around it (a disabled one may dim with its words).
// - Hand cursors: named controls that do not show the pointing hand.
//
// And of what a window opens: a dialog's ground and a pop-up menu's ground
// within 1.5:1 of their owner's; a menu's entries legible, their marks at
// 3:1, an exclusive group's marks round; the same for every sub-menu.

#include "support/QtPrinters.h"

#include <QColor>
#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <utility>

class QImage;
class QMenu;
class QWidget;

// mayOverlap: decorations that lie over other controls by the window's own
// geometry (a display's frame pictures).
QStringList OverlappingSiblings(const QWidget& window, const QList<const QWidget*>& mayOverlap = {});
QStringList IllegibleTexts(const QWidget& window);
QStringList FaintMarks(const QWidget& window);
// owner: the window the dialog or the menu opens from (shown).
QStringList GroundApartFrom(const QWidget& dialog, const QWidget& owner);
// Pops menu up beside owner, measures it and each of its sub-menus, and
// closes them again.
QStringList MenuFaults(QMenu& menu, const QWidget& owner);
// The picture of menu popped up at at (global), closed again.
QImage ShownMenu(QMenu& menu, QPoint at);
QStringList WithoutHandCursor(const QList<std::pair<QString, const QWidget*>>& controls);
// The picture buttons of a framed dialog, named, for WithoutHandCursor.
QList<std::pair<QString, const QWidget*>> PictureButtonsOf(const QWidget& dialog);

// The contrast ratio of two colours (1 to 21), from their relative
// luminance in sRGB.
double ContrastRatio(const QColor& a, const QColor& b);
// The contrast of the text that the rectangle of image shows: its glyphs'
// strongest colour against its commonest one.
double TextContrastIn(const QImage& image);

// The overlap, the legibility and the mark checks as test expectations over
// window, which is shown (a screenshot test calls it beside each picture it
// saves).
void ExpectSoundLooks(const QWidget& window, const QList<const QWidget*>& mayOverlap = {});
// The same over a shown dialog, and its ground against its owner's.
void ExpectSoundDialog(const QWidget& dialog, const QWidget& owner, const QList<const QWidget*>& mayOverlap = {});
// MenuFaults as a test expectation.
void ExpectSoundMenu(QMenu& menu, const QWidget& owner);
