#pragma once
// The pictures that controls of the main window carry of their own (state
// lamps, knobs, the position line, the scroll strip), the program icon and the
// About window's background.

#include <QImage>
#include <QMap>
#include <QString>

// File name (without folder) -> picture.
QMap<QString, QImage> RenderPictures();
