#pragma once
// The pictures of the burner's dialogs: the write dialog's face (with its
// close mark) and its advanced panel.

#include <QImage>
#include <QMap>
#include <QString>

// File name (without folder) -> picture.
QMap<QString, QImage> RenderBurnerDialogPictures();
