#pragma once
// A picture-clip control: one sprite sheet from which rectangles are cut.
// A skinned window keeps every look but the plain one on such a sheet and
// shows a look by cutting its rectangle into an image control.

#include <QPixmap>
#include <QRect>
#include <QString>

class ImageControl;

class PictureClip {
public:
    PictureClip() = default;
    explicit PictureClip(const QString& path) { load(path); }

    // Takes the sheet from a picture file (or resource); false when it cannot be read.
    bool load(const QString& path);
    void setPicture(const QPixmap& sheet) { sheet_ = sheet; }
    const QPixmap& picture() const { return sheet_; }

    // The clip rectangle, in sheet pixels.
    void setClip(const QRect& clip) { clip_ = clip; }
    QRect clip() const { return clip_; }
    // The picture inside the clip rectangle; a null pixmap when the rectangle
    // is empty or does not lie wholly on the sheet.
    QPixmap Clip() const;

    // Cuts (x, y, w, h) into box, which takes the size of the picture, then
    // moves box to left and top (window pixels), a value below 0 leaving that
    // coordinate as it was. A rectangle that cannot be cut leaves box as it was
    // and returns false.
    bool cutPicture(int x, int y, int w, int h, ImageControl* box, int left = -1, int top = -1);
    // The same cut with the width and height of image itself.
    bool cutImage(int x, int y, ImageControl* image, int left = -1, int top = -1);

private:
    QPixmap sheet_;
    QRect clip_;
};
