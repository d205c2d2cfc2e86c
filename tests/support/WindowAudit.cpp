#include "support/WindowAudit.h"

#include "platform/controls/ImageControl.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTextEdit>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

constexpr double LegibleContrast = 4.5;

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
    return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

QList<const QWidget*> VisibleChildren(const QWidget& parent)
{
    QList<const QWidget*> children;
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
    return qobject_cast<const QAbstractScrollArea*>(&w) || qobject_cast<const QComboBox*>(&w)
           || w.inherits("QAbstractSpinBox") || w.inherits("QTabBar") || w.inherits("QScrollBar");
}

// Where a control shows itself in its parent: a label without a ground of
// its own shows only its text there.
QRect Extent(const QWidget& w)
{
    auto* label = qobject_cast<const QLabel*>(&w);
    if (!label || label->autoFillBackground() || label->text().isEmpty() || !label->pixmap().isNull())
        return w.geometry();
    const QRect text = label->style()->itemTextRect(label->fontMetrics(), label->contentsRect(), label->alignment(),
                                                    label->isEnabled(), label->text());
    return text.intersected(label->rect()).translated(label->pos());
}

// A line a pixel or two thick (a mark across a bar) is meant to cross what
// it marks.
bool IsLine(const QRect& r) { return r.width() <= 2 || r.height() <= 2; }

void CollectOverlaps(const QWidget& parent, const QList<const QWidget*>& mayOverlap, QStringList& found)
{
    const QList<const QWidget*> children = VisibleChildren(parent);
    for (qsizetype i = 0; i < children.size(); ++i) {
        for (qsizetype j = i + 1; j < children.size(); ++j) {
            const QRect a = Extent(*children[i]);
            const QRect b = Extent(*children[j]);
            if (mayOverlap.contains(children[i]) || mayOverlap.contains(children[j]))
                continue;
            if (a.intersects(b) && !a.contains(b) && !b.contains(a) && !IsLine(a) && !IsLine(b))
                found << NameOf(children[i]) + ' ' + Where(a) + " overlaps " + NameOf(children[j]) + ' '
                             + Where(b) + " in " + NameOf(&parent);
        }
    }
    for (const QWidget* child : children)
        if (!IsCompound(*child))
            CollectOverlaps(*child, mayOverlap, found);
}

double Luminance(const QColor& c)
{
    auto channel = [](double v) {
        v /= 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

QRgb CommonestColour(const QImage& image)
{
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y) | 0xff000000u];
    QRgb best = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most || (it.value() == most && it.key() < best)) {
            best = it.key();
            most = it.value();
        }
    return best;
}

struct TextPlace {
    QRect rect;           // in the widget
    bool paletteInk;      // the ink is the palette's text colour, not the glyphs'
};

std::optional<TextPlace> TextPlaceOf(const QWidget& w)
{
    if (auto* label = qobject_cast<const QLabel*>(&w)) {
        // A disabled label names a locked option: it may dim with it.
        if (label->text().trimmed().isEmpty() || !label->isEnabled())
            return std::nullopt;
        return TextPlace{label->contentsRect(), false};
    }
    if (auto* edit = qobject_cast<const QLineEdit*>(&w)) {
        // A combo box's or spin box's editor is measured as its own box.
        if (edit->text().trimmed().isEmpty())
            return std::nullopt;
        return TextPlace{edit->contentsRect().adjusted(2, 1, -2, -1), false};
    }
    if (auto* combo = qobject_cast<const QComboBox*>(&w)) {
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
        return TextPlace{button->rect().adjusted(3, 3, -3, -3), false};
    }
    if (auto* view = qobject_cast<const QAbstractItemView*>(&w)) {
        if (!view->model() || view->model()->rowCount(view->rootIndex()) == 0)
            return std::nullopt;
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
    for (const QWidget* node = &w; node != &window && node->parentWidget(); node = node->parentWidget()) {
        const QObjectList& siblings = node->parentWidget()->children();
        for (qsizetype i = siblings.indexOf(const_cast<QWidget*>(node)) + 1; i < siblings.size(); ++i) {
            auto* above = qobject_cast<const QWidget*>(siblings[i]);
            if (!above || above->isWindow() || !above->isVisible())
                continue;
            if (auto* image = qobject_cast<const ImageControl*>(above); image && !image->hasPicture())
                continue;
            if (QRect(above->mapTo(&window, QPoint(0, 0)), above->size()).intersects(rect))
                return true;
        }
    }
    return false;
}

QColor PaletteInk(const QWidget& w)
{
    const QPalette::ColorGroup group = w.isEnabled() ? QPalette::Active : QPalette::Disabled;
    if (auto* view = qobject_cast<const QAbstractScrollArea*>(&w))
        return view->viewport()->palette().color(group, QPalette::Text);
    return w.palette().color(group, QPalette::Text);
}

void CollectIllegible(const QWidget& w, const QWidget& window, const QImage& shot, QStringList& found)
{
    for (const QWidget* child : VisibleChildren(w)) {
        if (const std::optional<TextPlace> place = TextPlaceOf(*child)) {
            const QRect inWindow =
                QRect(child->mapTo(&window, place->rect.topLeft()), place->rect.size()).intersected(shot.rect());
            if (!inWindow.isEmpty() && !Covered(*child, window, inWindow)) {
                const QImage part = shot.copy(inWindow);
                const double ratio = place->paletteInk
                                         ? ContrastRatio(PaletteInk(*child), QColor(CommonestColour(part)))
                                         : TextContrastIn(part);
                if (ratio < LegibleContrast)
                    found << NameOf(child) + ' ' + Where(inWindow) + QStringLiteral(": %1:1").arg(ratio, 0, 'f', 2);
            }
        }
        if (!IsCompound(*child))
            CollectIllegible(*child, window, shot, found);
    }
}

}

double ContrastRatio(const QColor& a, const QColor& b)
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

double TextContrastIn(const QImage& image)
{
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
    CollectOverlaps(window, mayOverlap, found);
    return found;
}

QStringList IllegibleTexts(const QWidget& window)
{
    QStringList found;
    const QImage shot = const_cast<QWidget&>(window).grab().toImage().convertToFormat(QImage::Format_RGB32);
    CollectIllegible(window, window, shot, found);
    return found;
}

QStringList WithoutHandCursor(const QList<std::pair<QString, const QWidget*>>& controls)
{
    QStringList found;
    for (const auto& [name, control] : controls)
        if (!control || control->cursor().shape() != Qt::PointingHandCursor)
            found << name;
    return found;
}

void ExpectSoundLooks(const QWidget& window, const QList<const QWidget*>& mayOverlap)
{
    const QStringList overlaps = OverlappingSiblings(window, mayOverlap);
    EXPECT_TRUE(overlaps.isEmpty()) << NameOf(&window).toStdString() << ":\n" << overlaps.join('\n').toStdString();
    const QStringList illegible = IllegibleTexts(window);
    EXPECT_TRUE(illegible.isEmpty()) << NameOf(&window).toStdString() << ":\n"
                                     << illegible.join('\n').toStdString();
}
