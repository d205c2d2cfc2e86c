#pragma once
// The main window's built-in pictures, by name ("background", "sheet", ...),
// as pixmaps; a null pixmap when the program holds no such picture.

#include <QPixmap>
#include <QString>

QPixmap SkinPicture(const QString& name);
