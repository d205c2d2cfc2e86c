#pragma once
// The colours that Qt's own controls take on the dark skinned windows, the
// same as the skin generator's palette: lists, boxes, their headers and
// their scroll bars.

class QAbstractScrollArea;
class QColor;
class QWidget;

// The one dark look of Qt's own controls on a dark window: its boxes, spin
// and combo boxes, lists, progress bars, check boxes, option buttons and
// scroll bars take the wells' ground and the skin's light ink, and so do its
// pop-ups (menus and drop-down lists, those made later too). The window
// keeps its own ground (its face), and a control keeps the colours set on it
// on purpose. A disabled box keeps its locked look, a lighter well, with an
// ink that still reads at 4.5:1 and more; disabled options and group titles
// dim their words, still at 4.5:1 and more.
void UseSkinControls(QWidget* window);
// The same look for a framed dialog that opens from a dark window, on the
// faces' dark ground, with light ink for its texts and group titles.
void UseSkinDialog(QWidget* dialog);
// Only the pop-ups of window (the main window, whose controls are all its
// own), made before or after.
void UseSkinMenus(QWidget* window);
// A pop-up (a menu, a drop-down list) of a window given one of the looks
// above takes the skin's pop-up look; others stay as they are. The program's
// style calls it for every pop-up it polishes.
void FollowOwnersLook(QWidget* popup);

// A box (line edit, combo box) with its ground and ink in every state, and
// the skin's selection colours.
void UseBoxColours(QWidget* box, const QColor& ground, const QColor& ink);

// Dark ground, light ink, and the skin's button colours for the header and
// the scroll bars of a list (or any box) on a dark face.
void UseSkinListColours(QWidget* widget);
// Only the scroll bars of a list or box, for one with grounds of its own.
void UseSkinScrollBars(QAbstractScrollArea* area);
