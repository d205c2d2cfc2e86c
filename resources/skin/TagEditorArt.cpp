/*
 * Paints the tag editor window's face and its sprite sheet. RenderTagEditorFace draws the title
 * band, captions, field wells, groups and command buttons according to a TagEditorLooks.
 * RenderTagEditorPictures renders one face per alternative look and copies the affected control's
 * rectangle to the place TagEditorSheet gives. It returns that sheet together with a face in
 * default looks.
 */
#include "TagEditorArt.h"

#include "ArtKit.h"
#include "Palette.h"
#include "PictureButtonArt.h"
#include "common/skin/TagEditorLayout.h"
#include "common/skin/TagEditorSheet.h"

#include <QPainter>

namespace L = TagEditorLayout;
namespace S = TagEditorSheet;

namespace {


// A group is an outline on the face's own ground, so that the darker wells
// of its boxes stand out.
void drawGroup(QPainter& p, const SkinRect& r)
{
    p.setPen(QPen(Palette::Rim, 1));
    p.setBrush(Qt::NoBrush);
    // Only the outline is stroked, and the half pixel inset keeps the one pixel rim inside r.
    p.drawRoundedRect(QRectF(toRect(r)).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
}

// The sunken ground a box stands on, one pixel round it: its rim is light
// enough that neighbouring boxes read as boxes of their own.
void drawWell(QPainter& p, const SkinRect& box, const QColor& ground)
{
    p.setPen(QPen(Palette::RimLight, 1));
    p.setBrush(ground);
    p.drawRect(QRectF(toRect(box)).adjusted(-1.5, -1.5, 0.5, 0.5));
}

void drawCaption(QPainter& p, const SkinRect& place, const char* word)
{
    p.setFont(uiFont(11));
    p.setPen(L::CaptionInk.as<QColor>());
    // Captions are right aligned and vertically centred in their place.
    p.drawText(toRect(place), Qt::AlignRight | Qt::AlignVCenter, QString::fromLatin1(word));
}

}

QImage RenderTagEditorFace(const TagEditorLooks& looks)
{
    QImage image(L::FaceWidth, L::FaceHeight, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    drawFaceGround(p, L::FaceWidth, L::FaceHeight);
    p.fillRect(toRect(L::TitleBand), Palette::TitleBand);
    // A 2 pixel accent line drawn along the bottom of the title band.
    p.fillRect(QRect(0, L::TitleBand.bottom() - 2, L::FaceWidth, 2), Palette::AccentDeep);
    p.setFont(uiFont(11, true));
    p.setPen(Palette::Text);
    p.drawText(toRect(L::LabelTitle).adjusted(10, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Tag Editor"));
    drawCloseMark(p, L::ImageQuit);

    drawCaption(p, L::FileCaption, "File:");
    // The file well and the nine fact wells use LockedGround; the thirteen tag boxes use
    // FieldGround.
    drawWell(p, L::aFile, L::LockedGround.as<QColor>());
    drawFolderButton(p, L::ImageinPath, looks.pathHover);
    drawCaption(p, L::VersionCaption, "Tag version:");

    drawGroup(p, L::TagGroup);
    for (int i = 0; i < 13; ++i) {
        drawCaption(p, L::TagCaptionPlace(i), L::TagCaption[i]);
        drawWell(p, L::TagBox[i], L::FieldGround.as<QColor>());
    }
    drawGroup(p, L::FactGroup);
    for (int i = 0; i < 9; ++i) {
        drawCaption(p, L::FactCaption(i), L::FactCaptionWord[i]);
        drawWell(p, L::Fact(i), L::LockedGround.as<QColor>());
    }

    for (int i = 0; i < 5; ++i) {
        Look look = looks.commandHover == i ? Look::Hover : Look::Plain;
        // A locked update button is drawn disabled even when it is also the hovered index.
        if (i == 0 && looks.updateLocked)
            look = Look::Disabled;
        drawWordFace(p, QRectF(toRect(L::ImageCMD[i])), QString::fromLatin1(L::CommandWord[i]), look);
    }
    return image;
}

QMap<QString, QImage> RenderTagEditorPictures()
{
    QImage sheet(S::Width, S::Height, QImage::Format_RGB32);
    sheet.fill(Qt::black);
    QPainter p(&sheet);
    auto paste = [&p](const TagEditorLooks& looks, const SkinRect& area, const SkinPoint& to) {
        p.drawImage(QPoint(to.x, to.y), RenderTagEditorFace(looks).copy(toRect(area)));
    };
    for (int i = 0; i < 5; ++i) {
        TagEditorLooks looks;
        looks.commandHover = i;
        paste(looks, L::ImageCMD[i], S::CommandHover[i]);
    }
    TagEditorLooks locked;
    locked.updateLocked = true;
    // The update button's disabled sprite, cut from a face where only updateLocked is set.
    paste(locked, L::ImageCMD[0], S::UpdateLocked);
    TagEditorLooks path;
    path.pathHover = true;
    paste(path, L::ImageinPath, S::PathHover);
    // The painter is ended before returning, so all drawing has reached the sheet.
    p.end();
    return {{QStringLiteral("tag-editor-face.png"), RenderTagEditorFace()},
            {QStringLiteral("tag-editor-sheet.png"), sheet}};
}
