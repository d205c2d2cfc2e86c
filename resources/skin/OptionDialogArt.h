#pragma once
// The Ok, Cancel and Apply pictures of the encoder option dialogs' buttons.

#include <QImage>
#include <QMap>
#include <QString>

// File name (without folder) -> picture.
QMap<QString, QImage> RenderOptionDialogPictures();
