#pragma once
// The converter window's pictures: its face with every control in its plain
// look (or one in its hover look), the options panel's face, the sprite
// sheet cut from faces with hover looks, and the two check-box looks.

#include <QImage>
#include <QMap>
#include <QString>

struct ConverterLooks {
    bool startHover = false;
    int stop = -1;       // -1 the start button shows; 0 the stop button, 1 it hovered
    bool optionsHover = false;
    int pathHover = -1;  // 0 input folder button, 1 output folder button
    int inHover = -1;    // input type element
    int outHover = -1;   // output element
};

// 632 x 370 pixels.
QImage RenderConverterFace(const ConverterLooks& looks = {});
// File name (without folder) -> picture: converter-face.png,
// converter-panel.png, converter-sheet.png, converter-check-on.png,
// converter-check-off.png.
QMap<QString, QImage> RenderConverterPictures();
