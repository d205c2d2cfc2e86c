#pragma once
// The pictures of the burner's dialogs: the write dialog's face and its
// advanced panel, and the image buttons of every burner dialog, each with
// its caption.

#include <QImage>
#include <QMap>
#include <QString>

// File name (without folder) -> picture.
QMap<QString, QImage> RenderBurnerDialogPictures();
