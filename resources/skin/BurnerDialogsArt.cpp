/*
 * Paints the write dialog's face and its advanced panel from WriteDialogLayout and returns both
 * keyed by file name. The face is the shared gradient ground, a title band with its edge line and
 * close mark, a framed read-out panel, and one groove per progress bar. The panel is the panel
 * colour with an accent frame and a title band.
 */
#include "BurnerDialogsArt.h"

#include "ArtKit.h"
#include "Palette.h"
#include "PictureButtonArt.h"
#include "common/skin/BurnerDialogsLayout.h"

#include <QLinearGradient>
#include <QPainter>

namespace {

namespace L = WriteDialogLayout;

QRectF toRectF(const SkinRect& r) { return QRectF(r.x, r.y, r.w, r.h); }

void groove(QPainter& p, const SkinRect& r)
{
    p.setPen(QPen(Palette::Rim, 1));
    p.setBrush(Palette::Groove);
    // Outset by 1.5 on every side, so the groove shows as a border around the bar's rectangle,
    // which the bar itself covers.
    p.drawRoundedRect(toRectF(r).adjusted(-1.5, -1.5, 1.5, 1.5), 3, 3);
}

QImage writeFace()
{
    QImage image(L::Width, L::Height, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    drawFaceGround(p, L::Width, L::Height);
    p.fillRect(toRect(L::TitleBand), Palette::TitleBand);
    p.setPen(Palette::FaceEdge);
    p.drawLine(0, L::TitleBand.bottom(), L::Width, L::TitleBand.bottom());
    drawCloseMark(p, L::LabelQuit);
    p.setPen(QPen(Palette::Rim, 1));
    p.setBrush(Palette::Panel);
    p.drawRoundedRect(toRectF(L::ReadOutFrame).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    for (const SkinRect& bar : {L::ProgressBar3, L::ProgressBar2, L::ProgressBar1})
        groove(p, bar);
    return image;
}

QImage advancedPanel()
{
    QImage image(L::PanelWidth, L::PanelHeight, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    p.fillRect(image.rect(), Palette::Panel);
    p.setPen(QPen(Palette::Accent, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(image.rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    // The band starts at 1,1 and is 2 pixels narrower than the panel, so it stays inside the
    // 1-pixel accent frame.
    p.fillRect(QRect(1, 1, L::PanelWidth - 2, L::PanelTitle.bottom() + 2), Palette::TitleBand);
    return image;
}

}

QMap<QString, QImage> RenderBurnerDialogPictures()
{
    QMap<QString, QImage> pictures;
    pictures[QStringLiteral("burn-write-face.png")] = writeFace();
    pictures[QStringLiteral("burn-write-panel.png")] = advancedPanel();
    return pictures;
}
