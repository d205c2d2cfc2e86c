#include "common/widgets/SkinColours.h"

#include "common/skin/SkinRgb.h"
#include "common/widgets/SkinStyle.h"

#include <QAbstractItemView>
#include <QColor>
#include <QComboBox>
#include <QHeaderView>
#include <QMenu>
#include <QPalette>
#include <QScrollBar>
#include <QWidget>

namespace {

const QColor Ground = SkinRgbs::Panel.as<QColor>();
const QColor Ink = SkinRgbs::Text.as<QColor>();
const QColor ButtonGround = SkinRgbs::ButtonBottom.as<QColor>();
const QColor Rim = SkinRgbs::Rim.as<QColor>();
const QColor Thumb = SkinRgbs::RimLight.as<QColor>();
const QColor Highlight = SkinRgbs::AccentDeep.as<QColor>();
const QColor Well = SkinRgbs::Groove.as<QColor>();
const QColor LockedWell = SkinRgbs::LockedWell.as<QColor>();
const QColor BoxInk = SkinRgbs::TextBright.as<QColor>();
const QColor DimInk = SkinRgbs::TextDim.as<QColor>();
// Locked words: dimmer than the texts, and still 4.5:1 and more on the
// lightest ground of the look (a tab's page, a button).
const QColor LockedInk = SkinRgbs::Caption.as<QColor>();

// Ground and ink of every role a box paints, in every state.
void SetGroundAndInk(QPalette& palette, const QColor& ground, const QColor& ink)
{
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        for (QPalette::ColorRole role : {QPalette::Base, QPalette::Window, QPalette::Button})
            palette.setColor(group, role, ground);
        for (QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
            palette.setColor(group, role, ink);
    }
    palette.setColor(QPalette::Highlight, Highlight);
    palette.setColor(QPalette::HighlightedText, Qt::white);
}

QPalette SkinPalette(QPalette palette)
{
    const QPalette before = palette;
    SetGroundAndInk(palette, Ground, Ink);
    // Locked texts keep the dimmer ink the style gives them.
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, before.color(QPalette::Disabled, role));
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::AlternateBase, ButtonGround);
        palette.setColor(group, QPalette::Button, ButtonGround);
        palette.setColor(group, QPalette::Light, Thumb);
        palette.setColor(group, QPalette::Midlight, Thumb);
        palette.setColor(group, QPalette::Mid, Rim);
        palette.setColor(group, QPalette::Dark, Rim);
        palette.setColor(group, QPalette::Shadow, Qt::black);
    }
    return palette;
}

// The controls' colours on a dark window, its own ground (Window) left as
// it is.
QPalette ControlPalette(QPalette palette)
{
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const bool locked = group == QPalette::Disabled;
        palette.setColor(group, QPalette::Base, locked ? LockedWell : Well);
        palette.setColor(group, QPalette::AlternateBase, ButtonGround);
        palette.setColor(group, QPalette::Button, locked ? LockedWell : ButtonGround);
        palette.setColor(group, QPalette::Text, locked ? Ink : BoxInk);
        palette.setColor(group, QPalette::ButtonText, locked ? Ink : BoxInk);
        palette.setColor(group, QPalette::WindowText, locked ? LockedInk : Ink);
        palette.setColor(group, QPalette::PlaceholderText, DimInk);
        palette.setColor(group, QPalette::Highlight, Highlight);
        palette.setColor(group, QPalette::HighlightedText, Qt::white);
        palette.setColor(group, QPalette::Light, Thumb);
        palette.setColor(group, QPalette::Midlight, Thumb);
        palette.setColor(group, QPalette::Mid, Rim);
        palette.setColor(group, QPalette::Dark, Rim);
        palette.setColor(group, QPalette::Shadow, Qt::black);
        palette.setColor(group, QPalette::Link, SkinRgbs::Accent.as<QColor>());
    }
    return palette;
}

// A pop-up (a menu, a drop-down list's list) is a window of its own that
// inherits nothing: it takes the controls' colours on the panels' ground,
// its entries' words in the boxes' ink.
QPalette PopupPalette(QPalette palette)
{
    palette = ControlPalette(palette);
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Window, Ground);
        palette.setColor(group, QPalette::Base, Ground);
        if (group != QPalette::Disabled)
            palette.setColor(group, QPalette::WindowText, BoxInk);
    }
    return palette;
}

}

namespace {

// Set on a window whose pop-ups take the skin's look.
constexpr const char* SkinPopupsProperty = "tunemillSkinPopups";

void UseSkinPopups(QWidget* window, bool withDropDowns)
{
    // The style gives the look to the pop-ups polished from now on; those
    // polished already take it here.
    UseSkinStyle();
    window->setProperty(SkinPopupsProperty, true);
    for (QMenu* menu : window->findChildren<QMenu*>())
        menu->setPalette(PopupPalette(menu->palette()));
    if (!withDropDowns)
        return;
    for (QComboBox* box : window->findChildren<QComboBox*>()) {
        QAbstractItemView* list = box->view();
        list->setPalette(PopupPalette(list->palette()));
        list->window()->setPalette(PopupPalette(list->window()->palette()));
    }
}

}

void UseSkinMenus(QWidget* window)
{
    UseSkinPopups(window, false);
}

void FollowOwnersLook(QWidget* popup)
{
    const QWidget* owner = popup->parentWidget();
    while (owner && owner->windowType() == Qt::Popup)
        owner = owner->parentWidget();
    if (owner && owner->window()->property(SkinPopupsProperty).toBool())
        popup->setPalette(PopupPalette(popup->palette()));
}

void UseSkinControls(QWidget* window)
{
    window->setPalette(ControlPalette(window->palette()));
    UseSkinPopups(window, true);
}

void UseSkinDialog(QWidget* dialog)
{
    QPalette palette = ControlPalette(dialog->palette());
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::Window, SkinRgbs::FaceBottom.as<QColor>());
    dialog->setPalette(palette);
    UseSkinPopups(dialog, true);
}

void UseBoxColours(QWidget* box, const QColor& ground, const QColor& ink)
{
    QPalette palette = box->palette();
    SetGroundAndInk(palette, ground, ink);
    box->setPalette(palette);
}

void UseSkinScrollBars(QAbstractScrollArea* area)
{
    for (QScrollBar* bar : {area->horizontalScrollBar(), area->verticalScrollBar()})
        bar->setPalette(SkinPalette(bar->palette()));
}

void UseSkinListColours(QWidget* widget)
{
    widget->setPalette(SkinPalette(widget->palette()));
    auto* view = qobject_cast<QAbstractItemView*>(widget);
    if (!view)
        return;
    UseSkinScrollBars(view);
    if (auto* tree = widget->findChild<QHeaderView*>()) {
        // The header's ground runs across the whole list, past its last column.
        tree->setStyleSheet(
            QStringLiteral("QHeaderView { background: %1; border: none; border-bottom: 1px solid %3; }"
                           "QHeaderView::section { background: %1; color: %2; border: none;"
                           " border-right: 1px solid %3; border-bottom: 1px solid %3; padding: 0 4px; }")
                .arg(ButtonGround.name(), Ink.name(), Rim.name()));
    }
}
