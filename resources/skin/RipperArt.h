#pragma once
// The CD ripper window's pictures: its face with every control in its plain
// look (or one in another look), and the sprite sheet cut from faces with
// those looks at the places RipperSheet.h gives.

#include <QImage>
#include <QMap>
#include <QString>

struct RipperLooks {
    int commandHover = -1;  // ImageCMDButton with its hover look (5: the cancel button)
    bool cancelShown = false;
    int menuHover = -1;
    bool pathHover = false;
    int formatSelected = -1;
};

// 566 x 584 pixels.
QImage RenderRipperFace(const RipperLooks& looks = {});
// File name -> picture: ripper-face.png, ripper-sheet.png.
QMap<QString, QImage> RenderRipperPictures();
