/*
 * Grabs the button's pixels and compares them with the sheet face for its text and state, both in
 * one pixel format so only colours decide; a null face never matches.
 */
#include "support/PictureButtonLooks.h"

#include "common/widgets/FramedDialogKit.h"
#include "common/skin/PictureButtonSheet.h"

#include <QImage>

bool ShowsSheetFace(QPushButton* button)
{
    const QPixmap face = PictureButton::Face(
        button->text(), button->isEnabled() ? PictureButtonSheet::Plain : PictureButtonSheet::Disabled);
    return !face.isNull()
           && button->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied)
                  == face.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}
