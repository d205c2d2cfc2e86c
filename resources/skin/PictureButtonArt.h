#pragma once
// The picture buttons' sheet and the close mark, shared by every window's
// art so that a button face or a close box looks the same everywhere.

#include "ArtKit.h"

#include <QImage>
#include <QMap>
#include <QString>

// A word button's face in look, filling r.
void drawWordFace(QPainter& p, const QRectF& r, const QString& word, Look look, int pixels = 12);
// The close mark at the middle of place (a window's close area).
void drawCloseMark(QPainter& p, const SkinRect& place);
// "picture-buttons.png".
QMap<QString, QImage> RenderPictureButtonPictures();
