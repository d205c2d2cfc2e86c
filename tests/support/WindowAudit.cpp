/*
 * Audits a shown widget tree and its menus for faults of look: overlapping sibling controls, text
 * under 4.5:1 contrast, check and radio marks under 3:1, and dialog or menu grounds more than
 * 1.5:1 from their owner's. Geometry checks walk the widget tree. Colour checks grab a window into
 * an RGB32 image and read its pixels, taking the commonest colour of a region as its ground and
 * computing contrast from sRGB relative luminance. The recursive collectors append readable
 * findings to a list and skip the insides of Qt's compound controls; the Expect functions turn a
 * non-empty list into a non-fatal gtest failure.
 */
#include "support/WindowAudit.h"

#include "common/widgets/FramedDialogKit.h"
#include "platform/controls/ImageControl.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QActionGroup>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTest>
#include <QTextEdit>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// Least contrast ratio accepted for text against its ground.
constexpr double LegibleContrast = 4.5;
// Marks and other parts of a control that are no text (the non-text rule).
constexpr double VisibleMarkContrast = 3.0;
// A dialog's or a menu's ground that belongs with its owner's.
constexpr double NearGround = 1.5;

// Names a widget for findings: its class, then the first non-empty of its object name, its
// accessible name or the first 24 characters of a label's or button's text in quotes.
QString NameOf(const QWidget* w)
{
    QString name = w->objectName();
    if (name.isEmpty())
        name = w->accessibleName();
    if (name.isEmpty()) {
        if (auto* label = qobject_cast<const QLabel*>(w))
            name = '"' + label->text().left(24) + '"';
        else if (auto* button = qobject_cast<const QAbstractButton*>(w))
            name = '"' + button->text().left(24) + '"';
    }
    return QString::fromLatin1(w->metaObject()->className()) + (name.isEmpty() ? QString() : ' ' + name);
}

QString Where(const QRect& r)
{
    // Formats a rectangle as (x,y widthxheight) for a finding.
    return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

QList<const QWidget*> VisibleChildren(const QWidget& parent)
{
    QList<const QWidget*> children;
    // Only direct children count, and separate windows are left out; isVisible is also false for
    // children of a hidden parent.
    for (const QObject* o : parent.children()) {
        auto* w = qobject_cast<const QWidget*>(o);
        if (w && !w->isWindow() && w->isVisible())
            children << w;
    }
    return children;
}

// The parts of Qt's own compound controls (a scroll area's bars, a combo
// box's editor) are laid out by Qt and not checked.
bool IsCompound(const QWidget& w)
{
    // Spin boxes, tab bars and scroll bars are matched by class name, the others by cast.
    return qobject_cast<const QAbstractScrollArea*>(&w) || qobject_cast<const QComboBox*>(&w)
           || w.inherits("QAbstractSpinBox") || w.inherits("QTabBar") || w.inherits("QScrollBar");
}

// Where a control shows itself in its parent: a label without a ground of
// its own shows only its text there.
QRect Extent(const QWidget& w)
{
    auto* label = qobject_cast<const QLabel*>(&w);
    // Widgets other than plain text labels, and labels with their own fill, a picture or no text,
    // take up their whole geometry.
    if (!label || label->autoFillBackground() || label->text().isEmpty() || !label->pixmap().isNull())
        return w.geometry();
    const QRect text = label->style()->itemTextRect(label->fontMetrics(), label->contentsRect(), label->alignment(),
                                                    label->isEnabled(), label->text());
    // The style's text rect is clipped to the label and moved into the parent's coordinates, so a
    // wide label whose words take only its left part overlaps nothing to their right.
    return text.intersected(label->rect()).translated(label->pos());
}

// A line a pixel or two thick (a mark across a bar) is meant to cross what
// it marks.
bool IsLine(const QRect& r) { return r.width() <= 2 || r.height() <= 2; }

void CollectOverlaps(const QWidget& parent, const QList<const QWidget*>& mayOverlap, QStringList& found)
{
    const QList<const QWidget*> children = VisibleChildren(parent);
    // Each unordered pair of visible children is compared once.
    for (qsizetype i = 0; i < children.size(); ++i) {
        for (qsizetype j = i + 1; j < children.size(); ++j) {
            const QRect a = Extent(*children[i]);
            const QRect b = Extent(*children[j]);
            // A control listed in mayOverlap is exempt against every sibling, at any depth of the
            // tree.
            if (mayOverlap.contains(children[i]) || mayOverlap.contains(children[j]))
                continue;
            // Nesting is allowed: one rect holding the other, or either rect being a line, is no
            // fault.
            if (a.intersects(b) && !a.contains(b) && !b.contains(a) && !IsLine(a) && !IsLine(b))
                found << NameOf(children[i]) + ' ' + Where(a) + " overlaps " + NameOf(children[j]) + ' '
                             + Where(b) + " in " + NameOf(&parent);
        }
    }
    // Recursion goes into every child except the compound ones.
    for (const QWidget* child : children)
        if (!IsCompound(*child))
            CollectOverlaps(*child, mayOverlap, found);
}

double Luminance(const QColor& c)
{
    auto channel = [](double v) {
        v /= 255.0;
        // Turns an 8-bit sRGB channel into linear light; the weights below then give relative
        // luminance, 0 for black and 1 for white.
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

// The colour counted most (the least of equals, so that ties fall alike).
QRgb MostCounted(const QHash<QRgb, int>& counts)
{
    QRgb best = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most || (it.value() == most && it.key() < best)) {
            best = it.key();
            most = it.value();
        }
    return best;
}

QRgb CommonestColour(const QImage& image)
{
    QHash<QRgb, int> counts;
    // Setting the alpha byte counts a colour alike whatever alpha the pixel reports.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y) | 0xff000000u];
    return MostCounted(counts);
}

struct TextPlace {
    QRect rect;           // in the widget
    bool paletteInk;      // the ink is the palette's text colour, not the glyphs'
};

// Finds where w draws text to judge, in w's own coordinates, or nothing when it shows no text or
// may dim.
std::optional<TextPlace> TextPlaceOf(const QWidget& w)
{
    if (auto* label = qobject_cast<const QLabel*>(&w)) {
        // A disabled label names a locked option: it may dim with it.
        if (label->text().trimmed().isEmpty() || !label->isEnabled())
            return std::nullopt;
        return TextPlace{label->contentsRect(), false};
    }
    if (auto* group = qobject_cast<const QGroupBox*>(&w)) {
        // A group's title reads enabled or not: a locked group still says
        // what it holds.
        if (group->title().trimmed().isEmpty())
            return std::nullopt;
        QStyleOptionGroupBox option;
        option.initFrom(group);
        option.text = group->title();
        option.textAlignment = group->alignment();
        // The subcontrols and the flat feature are set from the group itself, so the style
        // computes the title's rect for this kind of group.
        option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
        if (group->isCheckable())
            option.subControls |= QStyle::SC_GroupBoxCheckBox;
        if (group->isFlat())
            option.features |= QStyleOptionFrame::Flat;
        return TextPlace{
            group->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group), false};
    }
    if (auto* edit = qobject_cast<const QLineEdit*>(&w)) {
        // A combo box's or spin box's editor is measured as its own box.
        if (edit->text().trimmed().isEmpty())
            return std::nullopt;
        // An inset of 2 by 1 pixels keeps the frame out of the measured text area.
        return TextPlace{edit->contentsRect().adjusted(2, 1, -2, -1), false};
    }
    if (auto* combo = qobject_cast<const QComboBox*>(&w)) {
        // Only a non-editable combo box's shown text is judged, in its edit field.
        if (combo->currentText().trimmed().isEmpty() || combo->isEditable())
            return std::nullopt;
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.frame = combo->hasFrame();
        option.currentText = combo->currentText();
        return TextPlace{combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo),
                         false};
    }
    if (auto* button = qobject_cast<const QAbstractButton*>(&w)) {
        if (button->text().trimmed().isEmpty() || !button->isEnabled())
            return std::nullopt;
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        if (qobject_cast<const QCheckBox*>(button))
            return TextPlace{button->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, button), false};
        if (qobject_cast<const QRadioButton*>(button))
            return TextPlace{button->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, button), false};
        // Other buttons are measured over their whole face inset by 3 pixels, to leave out the
        // frame.
        return TextPlace{button->rect().adjusted(3, 3, -3, -3), false};
    }
    if (auto* view = qobject_cast<const QAbstractItemView*>(&w)) {
        if (!view->model() || view->model()->rowCount(view->rootIndex()) == 0)
            return std::nullopt;
        // Views and text edits are judged across their viewport against the palette's text colour,
        // since their rows may hold many colours; paletteInk marks this case.
        return TextPlace{view->viewport()->geometry(), true};
    }
    if (auto* text = qobject_cast<const QPlainTextEdit*>(&w)) {
        if (text->toPlainText().trimmed().isEmpty())
            return std::nullopt;
        return TextPlace{text->viewport()->geometry(), true};
    }
    if (auto* text = qobject_cast<const QTextEdit*>(&w)) {
        if (text->toPlainText().trimmed().isEmpty())
            return std::nullopt;
        return TextPlace{text->viewport()->geometry(), true};
    }
    return std::nullopt;
}

// Whether a control stacked above w (at w's level or an ancestor's) covers
// part of rect (window pixels): the pixels there are not w's. An image
// control without a picture is a transparent hot area and covers nothing.
bool Covered(const QWidget& w, const QWidget& window, const QRect& rect)
{
    // Climbs from w to the window; at each level a sibling later in the parent's children list is
    // painted above, so only the siblings after the node are checked.
    for (const QWidget* node = &w; node != &window && node->parentWidget(); node = node->parentWidget()) {
        const QObjectList& siblings = node->parentWidget()->children();
        for (qsizetype i = siblings.indexOf(const_cast<QWidget*>(node)) + 1; i < siblings.size(); ++i) {
            auto* above = qobject_cast<const QWidget*>(siblings[i]);
            if (!above || above->isWindow() || !above->isVisible())
                continue;
            if (auto* image = qobject_cast<const ImageControl*>(above); image && !image->hasPicture())
                continue;
            // The sibling's rect is mapped into window coordinates to match rect.
            if (QRect(above->mapTo(&window, QPoint(0, 0)), above->size()).intersects(rect))
                return true;
        }
    }
    return false;
}

QColor PaletteInk(const QWidget& w)
{
    const QPalette::ColorGroup group = w.isEnabled() ? QPalette::Active : QPalette::Disabled;
    // A scroll area's text is drawn on its viewport, so the viewport's palette is read, from the
    // Disabled group for a disabled widget.
    if (auto* view = qobject_cast<const QAbstractScrollArea*>(&w))
        return view->viewport()->palette().color(group, QPalette::Text);
    return w.palette().color(group, QPalette::Text);
}

void CollectIllegible(const QWidget& w, const QWidget& window, const QImage& shot, QStringList& found)
{
    for (const QWidget* child : VisibleChildren(w)) {
        if (const std::optional<TextPlace> place = TextPlaceOf(*child)) {
            // The text place is mapped into window coordinates and clipped to the shot, so a
            // control partly outside the window is judged on what shows.
            const QRect inWindow =
                QRect(child->mapTo(&window, place->rect.topLeft()), place->rect.size()).intersected(shot.rect());
            if (!inWindow.isEmpty() && !Covered(*child, window, inWindow)) {
                const QImage part = shot.copy(inWindow);
                // Palette-ink widgets compare their text colour with the commonest colour of their
                // area; the others take their strongest pixel against that commonest one.
                const double ratio = place->paletteInk
                                         ? ContrastRatio(PaletteInk(*child), QColor(CommonestColour(part)))
                                         : TextContrastIn(part);
                if (ratio < LegibleContrast)
                    found << NameOf(child) + ' ' + Where(inWindow) + QStringLiteral(": %1:1").arg(ratio, 0, 'f', 2);
            }
        }
        // Children of a widget that was judged are still visited, unless the widget is compound.
        if (!IsCompound(*child))
            CollectIllegible(*child, window, shot, found);
    }
}

// The strongest contrast of rect's pixels in shot against ground.
double StrongestAgainst(const QImage& shot, const QRect& rect, const QColor& ground)
{
    // Starts at 1, the least ratio there is, which an empty rect returns.
    double best = 1.0;
    const QRect inside = rect.intersected(shot.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            best = std::max(best, ContrastRatio(QColor(shot.pixel(x, y)), ground));
    return best;
}

// The commonest colour of the ring of pixels just outside rect.
QColor GroundAround(const QImage& shot, const QRect& rect)
{
    // A ring up to 3 pixels wide around rect, clipped to the shot; only pixels outside rect are
    // counted.
    const QRect outer = rect.adjusted(-3, -3, 3, 3).intersected(shot.rect());
    QHash<QRgb, int> counts;
    for (int y = outer.top(); y <= outer.bottom(); ++y)
        for (int x = outer.left(); x <= outer.right(); ++x)
            if (!rect.contains(x, y))
                ++counts[shot.pixel(x, y) | 0xff000000u];
    return QColor(MostCounted(counts));
}

std::optional<QRect> MarkOf(const QWidget& w)
{
    auto* button = qobject_cast<const QAbstractButton*>(&w);
    // Only enabled check boxes and radio buttons have a mark to judge; a disabled one may dim.
    if (!button || !button->isEnabled())
        return std::nullopt;
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    if (qobject_cast<const QCheckBox*>(button))
        return button->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, button);
    if (qobject_cast<const QRadioButton*>(button))
        return button->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, button);
    return std::nullopt;
}

void CollectFaintMarks(const QWidget& w, const QWidget& window, const QImage& shot, QStringList& found)
{
    for (const QWidget* child : VisibleChildren(w)) {
        if (const std::optional<QRect> mark = MarkOf(*child)) {
            const QRect inWindow = QRect(child->mapTo(&window, mark->topLeft()), mark->size()).intersected(shot.rect());
            if (!inWindow.isEmpty() && !Covered(*child, window, inWindow)) {
                // The mark's strongest pixel is compared with the ground just around it, so a mark
                // that stands out anywhere in its rect passes.
                const double ratio = StrongestAgainst(shot, inWindow, GroundAround(shot, inWindow));
                if (ratio < VisibleMarkContrast)
                    found << NameOf(child) + " mark " + Where(inWindow) + QStringLiteral(": %1:1").arg(ratio, 0, 'f', 2);
            }
        }
        if (!IsCompound(*child))
            CollectFaintMarks(*child, window, shot, found);
    }
}

QImage Shot(const QWidget& widget)
{
    // The RGB32 conversion drops alpha, so every pixel read later is opaque.
    return const_cast<QWidget&>(widget).grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QString GroundFinding(const QString& name, const QImage& shot, const QImage& ownerShot)
{
    const QColor ground(CommonestColour(shot));
    const QColor owners(CommonestColour(ownerShot));
    const double ratio = ContrastRatio(ground, owners);
    // Within 1.5:1 of the owner's ground there is no finding, and an empty string is returned.
    if (ratio <= NearGround)
        return QString();
    return name + QStringLiteral(": ground %1 against its owner's %2 at %3:1")
                      .arg(ground.name(), owners.name())
                      .arg(ratio, 0, 'f', 2);
}

// Whether the mark in square is round: a circle leaves the pixels just inside
// the corners of its bounds on the ground, a box covers them.
bool RoundMark(const QImage& shot, const QRect& square, const QColor& ground)
{
    QRect bounds;
    // bounds grows to the smallest rect holding every pixel that stands out from the ground by the
    // mark threshold.
    for (int y = square.top(); y <= square.bottom(); ++y)
        for (int x = square.left(); x <= square.right(); ++x)
            if (ContrastRatio(QColor(shot.pixel(x, y)), ground) >= VisibleMarkContrast)
                bounds |= QRect(x, y, 1, 1);
    // A mark under 6 by 6 pixels is too small to tell round from square and counts as not round.
    if (bounds.width() < 6 || bounds.height() < 6)
        return false;
    // Each probe lies one pixel diagonally inside a corner of bounds: for a circle in 10 by 10
    // bounds, the pixel at (1,1) from the top left falls outside the circle and stays near the
    // ground.
    for (const QPoint corner : {bounds.topLeft() + QPoint(1, 1), bounds.topRight() + QPoint(-1, 1),
                                bounds.bottomLeft() + QPoint(1, -1), bounds.bottomRight() + QPoint(-1, -1)})
        if (ContrastRatio(QColor(shot.pixel(corner)), ground) >= NearGround)
            return false;
    return true;
}

void CollectMenuFaults(QMenu& menu, const QImage& ownerShot, const QPoint& at, QStringList& found)
{
    const QString name = NameOf(&menu) + (menu.title().isEmpty() ? QString() : " \"" + menu.title() + '"');
    // The menu is popped up, grabbed and hidden again before its entries are checked.
    const QImage shot = ShownMenu(menu, at);
    if (const QString ground = GroundFinding(name, shot, ownerShot); !ground.isEmpty())
        found << ground;
    QList<QMenu*> submenus;
    for (QAction* action : menu.actions()) {
        if (!action->isVisible() || action->isSeparator())
            continue;
        // Submenus are gathered before the enabled check, so a disabled entry's submenu is still
        // audited.
        if (action->menu())
            submenus << action->menu();
        if (!action->isEnabled())
            continue;  // a locked entry may dim
        const QRect entry = menu.actionGeometry(action);
        const QString what = name + " \"" + action->text() + '"';
        // The mark stands in a square at the entry's left; the words follow.
        const QRect square(entry.topLeft(), QSize(entry.height(), entry.height()));
        // TextContrastIn takes the commonest colour of that part of the entry as the ground.
        const double words = TextContrastIn(shot.copy(entry.adjusted(entry.height(), 0, 0, 0)));
        if (words < LegibleContrast)
            found << what + QStringLiteral(": words %1:1").arg(words, 0, 'f', 2);
        if (!action->isCheckable())
            continue;
        // The ground for the mark is the whole entry's commonest colour.
        const QColor ground(CommonestColour(shot.copy(entry)));
        const double mark = StrongestAgainst(shot, square, ground);
        if (mark < VisibleMarkContrast)
            found << what + QStringLiteral(": mark %1:1").arg(mark, 0, 'f', 2);
        else if (action->actionGroup() && action->actionGroup()->isExclusive() && !RoundMark(shot, square, ground))
            found << what + ": one of exclusive choices without a round mark";
    }
    // Submenus pop up at this menu's top-right corner and are compared with the same owner shot,
    // not with this menu's ground.
    const QPoint beside = menu.geometry().topRight();
    for (QMenu* submenu : submenus)
        CollectMenuFaults(*submenu, ownerShot, beside, found);
}

}

double ContrastRatio(const QColor& a, const QColor& b)
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    // Ranges from 1 for equal colours to 21 for black against white: (1 + 0.05) / (0 + 0.05).
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

double TextContrastIn(const QImage& image)
{
    // The commonest colour is taken as the ground and the most contrasting pixel as the ink; an
    // image of one colour gives 1.
    const QColor ground(CommonestColour(image));
    double best = 1.0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            best = std::max(best, ContrastRatio(QColor(image.pixel(x, y)), ground));
    return best;
}

QStringList OverlappingSiblings(const QWidget& window, const QList<const QWidget*>& mayOverlap)
{
    QStringList found;
    // Starts at the window's direct children; the window's own rect takes no part.
    CollectOverlaps(window, mayOverlap, found);
    return found;
}

QStringList IllegibleTexts(const QWidget& window)
{
    QStringList found;
    // One shot of the window serves every text control in it.
    CollectIllegible(window, window, Shot(window), found);
    return found;
}

QImage ShownMenu(QMenu& menu, QPoint at)
{
    // popup places the menu at the global point at. A failed wait is a non-fatal expectation, so
    // the grab still runs, and the menu is left hidden.
    menu.popup(at);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&menu)) << NameOf(&menu).toStdString();
    const QImage shot = Shot(menu);
    menu.hide();
    return shot;
}

QStringList FaintMarks(const QWidget& window)
{
    QStringList found;
    CollectFaintMarks(window, window, Shot(window), found);
    return found;
}

// Only the commonest colours of the whole dialog and of the whole owner are compared.
QStringList GroundApartFrom(const QWidget& dialog, const QWidget& owner)
{
    const QString finding = GroundFinding(NameOf(&dialog), Shot(dialog), Shot(owner));
    return finding.isEmpty() ? QStringList() : QStringList{finding};
}

QStringList MenuFaults(QMenu& menu, const QWidget& owner)
{
    QStringList found;
    // The menu pops up 8 pixels inside the owner's top-left corner, in global coordinates.
    CollectMenuFaults(menu, Shot(owner), owner.mapToGlobal(QPoint(8, 8)), found);
    return found;
}

QStringList WithoutHandCursor(const QList<std::pair<QString, const QWidget*>>& controls)
{
    QStringList found;
    // A null control is reported along with any whose cursor is not the pointing hand.
    for (const auto& [name, control] : controls)
        if (!control || control->cursor().shape() != Qt::PointingHandCursor)
            found << name;
    return found;
}

QList<std::pair<QString, const QWidget*>> PictureButtonsOf(const QWidget& dialog)
{
    QList<std::pair<QString, const QWidget*>> buttons;
    // findChildren searches all descendants, hidden ones included.
    for (const PictureButton* button : dialog.findChildren<const PictureButton*>())
        buttons.append({NameOf(button), button});
    return buttons;
}

void ExpectSoundLooks(const QWidget& window, const QList<const QWidget*>& mayOverlap)
{
    // Each check has its own expectation, so every kind of fault is reported in one run.
    const QStringList overlaps = OverlappingSiblings(window, mayOverlap);
    EXPECT_TRUE(overlaps.isEmpty()) << NameOf(&window).toStdString() << ":\n" << overlaps.join('\n').toStdString();
    const QStringList illegible = IllegibleTexts(window);
    EXPECT_TRUE(illegible.isEmpty()) << NameOf(&window).toStdString() << ":\n"
                                     << illegible.join('\n').toStdString();
    const QStringList faint = FaintMarks(window);
    EXPECT_TRUE(faint.isEmpty()) << NameOf(&window).toStdString() << ":\n" << faint.join('\n').toStdString();
}

void ExpectSoundDialog(const QWidget& dialog, const QWidget& owner, const QList<const QWidget*>& mayOverlap)
{
    // A dialog also gets the ground check against its owner.
    ExpectSoundLooks(dialog, mayOverlap);
    const QStringList apart = GroundApartFrom(dialog, owner);
    EXPECT_TRUE(apart.isEmpty()) << apart.join('\n').toStdString();
}

void ExpectSoundMenu(QMenu& menu, const QWidget& owner)
{
    const QStringList faults = MenuFaults(menu, owner);
    EXPECT_TRUE(faults.isEmpty()) << NameOf(&menu).toStdString() << ":\n" << faults.join('\n').toStdString();
}
