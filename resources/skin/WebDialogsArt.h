#pragma once
// The pictures of the web windows: the site library's skinned background and
// the backgrounds and product icons of the three link dialogs. They hold no
// text; the windows set every text at run time.

#include <QImage>
#include <QMap>
#include <QString>

// File name (without folder) -> picture.
QMap<QString, QImage> RenderWebDialogPictures();
