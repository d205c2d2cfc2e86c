/*
 * Gives Qt controls the dark skin's colours. SkinPalette sets ground, ink, button, rim, thumb and
 * highlight roles on a copy of a palette for the active and inactive groups, and only the grounds
 * for the disabled group. UseSkinListColours applies this palette to a widget. When the widget is
 * an item view, it also applies the palette to the view's scroll bars and styles its header.
 */
#include "common/SkinColours.h"

#include <QAbstractItemView>
#include <QColor>
#include <QHeaderView>
#include <QPalette>
#include <QScrollBar>
#include <QWidget>

namespace {

const QColor Ground{0x12, 0x15, 0x19};
const QColor Ink{0xb4, 0xbb, 0xc6};
const QColor ButtonGround{0x1f, 0x22, 0x27};
const QColor Rim{0x3a, 0x3f, 0x48};
const QColor Thumb{0x55, 0x5c, 0x67};
const QColor Highlight{0x12, 0x5e, 0x86};

QPalette SkinPalette(QPalette palette)
{
    // Both groups get the same colours, so a window keeps its look when it loses focus.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Base, Ground);
        palette.setColor(group, QPalette::AlternateBase, ButtonGround);
        palette.setColor(group, QPalette::Window, Ground);
        palette.setColor(group, QPalette::Text, Ink);
        palette.setColor(group, QPalette::WindowText, Ink);
        palette.setColor(group, QPalette::Button, ButtonGround);
        palette.setColor(group, QPalette::ButtonText, Ink);
        palette.setColor(group, QPalette::Light, Thumb);
        palette.setColor(group, QPalette::Midlight, Thumb);
        palette.setColor(group, QPalette::Mid, Rim);
        palette.setColor(group, QPalette::Dark, Rim);
        palette.setColor(group, QPalette::Shadow, Qt::black);
        palette.setColor(group, QPalette::Highlight, Highlight);
        palette.setColor(group, QPalette::HighlightedText, Qt::white);
    }
    // The disabled group's text roles are left as the palette had them; only its grounds turn
    // dark.
    palette.setColor(QPalette::Disabled, QPalette::Base, Ground);
    palette.setColor(QPalette::Disabled, QPalette::Window, Ground);
    palette.setColor(QPalette::Disabled, QPalette::Button, ButtonGround);
    return palette;
}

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
    // The header is looked up as a child, so an item view without one is left alone. Its sheet
    // repeats the hex values of ButtonGround, Ink and Rim, so a change to those constants must be
    // made here too.
    if (auto* tree = widget->findChild<QHeaderView*>()) {
        // The header's ground runs across the whole list, past its last column.
        tree->setStyleSheet(QStringLiteral(
            "QHeaderView { background: #1f2227; border: none; border-bottom: 1px solid #3a3f48; }"
            "QHeaderView::section { background: #1f2227; color: #b4bbc6; border: none;"
            " border-right: 1px solid #3a3f48; border-bottom: 1px solid #3a3f48; padding: 0 4px; }"));
    }
}
