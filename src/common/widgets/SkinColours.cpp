#include "common/widgets/SkinColours.h"

#include "common/skin/SkinRgb.h"

#include <QAbstractItemView>
#include <QColor>
#include <QHeaderView>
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
