/*
 * Helpers the burner's dialogs share: one sets the text ink in a widget's palette, the other
 * places a widget from a layout rectangle.
 */
#include "BurnerDialogKit.h"

#include "common/skin/BurnerDialogsLayout.h"

#include <QPalette>
#include <QWidget>

void UseFaceInk(QWidget* widget, bool bright)
{
    const BurnerDialogsLayout::Rgb ink = bright ? BurnerDialogsLayout::InkBright : BurnerDialogsLayout::Ink;
    const BurnerDialogsLayout::Rgb locked = BurnerDialogsLayout::InkDisabled;
    QPalette palette = widget->palette();
    // The all-groups colour is set first so that the Disabled group's locked ink overrides it and
    // disabled text stays distinct.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText}) {
        palette.setColor(role, QColor(ink.r, ink.g, ink.b));
        palette.setColor(QPalette::Disabled, role, QColor(locked.r, locked.g, locked.b));
    }
    widget->setPalette(palette);
}

void Place(QWidget* widget, const SkinRect& place)
{
    widget->setGeometry(place.x, place.y, place.w, place.h);
}
