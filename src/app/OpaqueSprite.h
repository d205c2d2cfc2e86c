#pragma once
// Sprites that hide what lies under them. A control whose picture fills it
// without transparency is marked opaque, so that a repaint beneath it (the
// display under the frame pieces, the window's background under the
// read-out cells) leaves it out. Only for controls that keep a picture once
// given one: a control left without a picture must not stay marked.

#include "platform/controls/ImageControl.h"

inline void MarkOpaqueWhenCovered(ImageControl& control)
{
    const QPixmap& picture = control.picture();
    control.setAttribute(Qt::WA_OpaquePaintEvent,
                         !picture.isNull() && !picture.hasAlphaChannel() && picture.size() == control.size());
}
