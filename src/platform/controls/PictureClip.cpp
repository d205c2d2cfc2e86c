/*
 * Keeps one sprite sheet and cuts rectangles from it into image controls. cutPicture stores the
 * rectangle as the clip, reads it back through Clip, and then sizes, fills and places the control,
 * so the clip stays set after each cut.
 */
#include "platform/controls/PictureClip.h"

#include "platform/controls/ImageControl.h"

bool PictureClip::load(const QString& path)
{
    QPixmap sheet;
    // The sheet is loaded into a local first, so a failed load keeps the previous sheet.
    if (!sheet.load(path))
        return false;
    sheet_ = sheet;
    return true;
}

QPixmap PictureClip::Clip() const
{
    if (clip_.isEmpty() || !sheet_.rect().contains(clip_))
        return {};
    return sheet_.copy(clip_);
}

bool PictureClip::cutPicture(int x, int y, int w, int h, ImageControl* box, int left, int top)
{
    if (!box)
        return false;
    setClip(QRect(x, y, w, h));
    const QPixmap sprite = Clip();
    if (sprite.isNull())
        return false;
    box->resize(sprite.size());
    box->setPicture(sprite);
    box->move(left >= 0 ? left : box->x(), top >= 0 ? top : box->y());
    return true;
}

bool PictureClip::cutImage(int x, int y, ImageControl* image, int left, int top)
{
    if (!image)
        return false;
    return cutPicture(x, y, image->width(), image->height(), image, left, top);
}
