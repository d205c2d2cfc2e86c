#pragma once
// The CD burner window's pictures: its background with every control in its
// plain look (or one lit), and the sprite sheet cut from such backgrounds.

#include <QImage>
#include <QMap>
#include <QString>

struct BurnerLooks {
    int commandHover = -1;  // ImageCMD lit
    int menuHover = -1;     // ImageMenu lit
    int modeChosen = -1;    // ImageOpt in its chosen look
};

// 632 x 428 pixels.
QImage RenderBurnerFace(const BurnerLooks& looks = {});
// burner-face.png, burner-sheet.png.
QMap<QString, QImage> RenderBurnerPictures();
