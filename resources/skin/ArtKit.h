#pragma once
// Drawing pieces that every window's art shares: the skin's font, the plain,
// hover and pressed looks of a button body, the folder button, and the
// table-to-Qt rectangle.

#include "common/skin/SkinGeometry.h"

#include <QFont>
#include <QPainter>
#include <QRect>

enum class Look { Plain, Hover, Pressed, Disabled };

inline QRect toRect(const SkinRect& r) { return QRect(r.x, r.y, r.w, r.h); }

QFont uiFont(int pixels, bool bold = false);
QColor iconColor(Look look);
void fillButtonBody(QPainter& p, const QRectF& r, qreal radius, Look look);
// The top-to-bottom gradient the tool windows' faces stand on.
void drawFaceGround(QPainter& p, int width, int height);
// A small button with a folder drawn on it (the folder choosers).
void drawFolderButton(QPainter& p, const SkinRect& place, bool hover);
