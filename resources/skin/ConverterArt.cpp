/*
 * Paints the format converter's face, its options panel, its check-box images and its sprite sheet
 * from ConverterLayout. RenderConverterFace draws the ground, the title, the folder row, the two
 * format grids, the input list frame, the list buttons, one big button and the read-outs.
 * ConverterLooks chooses which element is lit and whether the big button shows Convert or Stop.
 * renderSheet renders a face per lit look and copies only the lit element's rectangle to its
 * ConverterSheet position, so each sprite matches the face exactly.
 */
#include "ConverterArt.h"

#include "ArtKit.h"
#include "Palette.h"
#include "PictureButtonArt.h"
#include "common/skin/ConverterLayout.h"
#include "common/skin/ConverterSheet.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace L = ConverterLayout;

namespace {


void drawGroup(QPainter& p, const QRect& r, const QString& title)
{
    p.setPen(QPen(Palette::Rim, 1));
    p.setBrush(Palette::Panel);
    p.drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
    if (title.isEmpty())
        return;
    p.setFont(uiFont(10, true));
    p.setPen(Palette::Caption);
    // Unlike the burner's groups, the caption sits in the 14 rows above r, not inside it.
    p.drawText(QRect(r.left() + 8, r.top() - 14, r.width() - 16, 13), Qt::AlignLeft | Qt::AlignVCenter, title);
}

void drawTitle(QPainter& p)
{
    const QRect strip = toRect(L::LabelTitle);
    // The band's height is the strip's height plus 2 rows, measured from the top of the face.
    p.fillRect(QRect(0, 0, L::FaceWidth, strip.height() + 2), Palette::TitleBand);
    p.setFont(uiFont(11, true));
    p.setPen(Palette::Text);
    p.drawText(strip.adjusted(14, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Tunemill Format Converter"));
    drawCloseMark(p, L::ImageQuit);
}

void drawFolderRow(QPainter& p, const ConverterLooks& looks)
{
    p.setFont(uiFont(10, true));
    p.setPen(Palette::Caption);
    p.drawText(QRect(L::LabelIn.x, 27, 200, 13), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Input Directory"));
    p.drawText(QRect(L::LabelOut.x, 27, 200, 13), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Output Directory"));
    for (const SkinRect& field : {L::LabelIn, L::LabelOut}) {
        p.setPen(QPen(Palette::Rim, 1));
        p.setBrush(L::FolderField.as<QColor>());
        // The field box stands a few pixels out from the label on every side, so the label's text
        // keeps a margin inside it.
        p.drawRoundedRect(QRectF(toRect(field)).adjusted(-3.5, -1.5, 2.5, 1.5), 3, 3);
    }
    drawFolderButton(p, L::ImageinPath, looks.pathHover == 0);
    drawFolderButton(p, L::ImageOutPath, looks.pathHover == 1);
}

// One size for the words of both grids, so that no word looks smaller than
// its neighbours; the elements are wide enough for it.
constexpr int TypeWordPixels = 10;

void drawTypeElement(QPainter& p, const SkinRect& place, const QString& word, bool hover)
{
    const QRectF r = QRectF(toRect(place)).adjusted(0.5, 0.5, -0.5, -0.5);
    // Unlit elements are flat face-coloured boxes with a groove-coloured rim; only the lit one
    // gets a full button body.
    if (hover) {
        fillButtonBody(p, r, 4, Look::Hover);
    } else {
        p.setPen(QPen(Palette::Groove, 1));
        p.setBrush(Palette::FaceBottom);
        p.drawRoundedRect(r, 4, 4);
    }
    // Where the check image sits.
    const QRect check = toRect(L::CheckIn(place));
    p.fillRect(check, Palette::Groove);
    // The word's room runs from 4 pixels right of the check to 2 pixels inside the element's right
    // edge. With place.x 10, w 60 and check.right() 20, it spans x 24 to 67, a width of 44.
    const QRect room(check.right() + 4, place.y, place.x + place.w - check.right() - 6, place.h);
    p.setFont(uiFont(TypeWordPixels, true));
    p.setPen(hover ? QColor(Qt::white) : Palette::Text);
    p.drawText(room, Qt::AlignCenter, word);
}

void drawBigButton(QPainter& p, const SkinRect& place, const QString& word, Look look, const QColor& lamp)
{
    // An inset of 1.5 rather than 0.5 keeps the big button's rim one pixel further in from its
    // place.
    const QRectF r = QRectF(toRect(place)).adjusted(1.5, 1.5, -1.5, -1.5);
    fillButtonBody(p, r, 8, look);
    p.setPen(Qt::NoPen);
    p.setBrush(lamp);
    // The lamp's centre is 32 pixels in with a radius of 9, so it ends at 41; the word's box
    // starts 50 pixels in, so the two never overlap.
    p.drawEllipse(QPointF(r.left() + 32, r.center().y()), 9, 9);
    p.setFont(uiFont(18, true));
    p.setPen(look == Look::Hover ? QColor(Qt::white) : Palette::Text);
    p.drawText(r.adjusted(50, 0, 0, 0), Qt::AlignCenter, word);
}

void drawSmallButton(QPainter& p, const SkinRect& place, const QString& word, bool hover)
{
    const QRectF r = QRectF(toRect(place)).adjusted(0.5, 0.5, -0.5, -0.5);
    fillButtonBody(p, r, 3, hover ? Look::Hover : Look::Plain);
    p.setFont(uiFont(10, true));
    p.setPen(hover ? QColor(Qt::white) : Palette::Text);
    p.drawText(r, Qt::AlignCenter, word);
}

void drawReadouts(QPainter& p)
{
    for (const SkinRect& bar : {L::ProgressConvert, L::ProgressBar1}) {
        p.setPen(QPen(Palette::Rim, 1));
        p.setBrush(Palette::Groove);
        // Each bar gets a square frame drawn just outside its rectangle; the bar itself covers the
        // inside.
        p.drawRect(QRectF(toRect(bar)).adjusted(-1.5, -1.5, 0.5, 0.5));
    }
}

QImage renderPanel()
{
    QImage image(L::PictureSet.w, L::PictureSet.h, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    drawFaceGround(p, image.width(), image.height());
    p.setPen(QPen(Palette::Accent, 1));
    p.setBrush(Qt::NoBrush);
    // Drawing the accent rim half a pixel in puts the 1-pixel border on the image's outermost
    // pixels.
    p.drawRoundedRect(QRectF(image.rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    p.setFont(uiFont(11, true));
    p.setPen(Palette::Text);
    p.drawText(QRect(12, 4, 300, 18), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Output Options"));
    const QRect setdown = toRect(L::ImageSetdown);
    fillButtonBody(p, QRectF(setdown).adjusted(0.5, 0.5, -0.5, -0.5), 3, Look::Plain);
    QPolygonF up;
    const QPointF m = QRectF(setdown).center();
    // This triangle points up: its base is 10 pixels wide and 3 below the centre, and its tip is 3
    // above the centre.
    up << QPointF(m.x() - 5, m.y() + 3) << QPointF(m.x() + 5, m.y() + 3) << QPointF(m.x(), m.y() - 3);
    p.setPen(Qt::NoPen);
    p.setBrush(Palette::Text);
    p.drawPolygon(up);

    // Groups start 8 rows below their layout frame. The captions below are centred 2.5 rows below
    // the frame's top, so they sit above the group's rim.
    drawGroup(p, toRect(L::FrameRate).adjusted(0, 8, 0, 0), QString());
    drawGroup(p, toRect(L::Frame1).adjusted(0, 8, 0, 0), QString());
    p.setFont(uiFont(10, true));
    p.setPen(Palette::Caption);
    p.drawText(QRect(L::FrameRate.x + 8, L::FrameRate.y - 4, 200, 13), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Sample Rate (Hz)"));
    p.drawText(QRect(L::Frame1.x + 8, L::Frame1.y - 4, 140, 13), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Channels"));

    for (int row = 0; row < 3; ++row)
        drawSmallButton(p, L::LeftButton(row), QString::fromLatin1(L::ImageSetWord[row]), false);
    p.setFont(uiFont(10, true));
    p.setPen(Palette::Text);
    p.drawText(toRect(L::WmaCaption), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("WMA"));
    for (int row = 0; row < 6; ++row)
        p.drawText(toRect(L::RightCaption(row)), Qt::AlignLeft | Qt::AlignVCenter,
                   QString::fromLatin1(L::RightCaptionWord[row]));
    // Right-hand caption rows 6 and 7 hold the two bit-list captions.
    for (int k = 0; k < 2; ++k)
        p.drawText(toRect(L::RightCaption(6 + k)), Qt::AlignLeft | Qt::AlignVCenter,
                   QString::fromLatin1(L::BitListCaption[k]));
    p.setFont(uiFont(9));
    p.setPen(Palette::Caption);
    p.drawText(toRect(L::RateNote), Qt::AlignLeft | Qt::TextWordWrap,
               QStringLiteral("VOX, GSM and the G.72x formats are written at 8,000 Hz mono, "
                              "the rate their files are read back at."));
    return image;
}

// Check-box looks: chosen (a tick) and not chosen (an empty box).
QImage renderCheck(bool chosen)
{
    QImage image(L::CheckInElement.w, L::CheckInElement.h, QImage::Format_RGB32);
    image.fill(Palette::Groove);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Unchecked, the box still stands out from the dark ground.
    p.setPen(QPen(chosen ? Palette::Accent : Palette::TextDim, 1));
    p.setBrush(chosen ? Palette::Lcd : Palette::ButtonBottom);
    p.drawRoundedRect(QRectF(image.rect()).adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
    if (chosen) {
        p.setPen(QPen(Palette::Accent, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // The tick's points are fixed pixel positions and are not scaled to CheckInElement's size.
        p.drawPolyline(QPolygonF({QPointF(3, 6.5), QPointF(5.5, 9), QPointF(10, 3.5)}));
    }
    return image;
}

void paste(QPainter& sheet, const ConverterLooks& looks, const SkinRect& area, const SkinPoint& to)
{
    // Each call renders a whole face, and only area's pixels reach the sheet.
    sheet.drawImage(QPoint(to.x, to.y), RenderConverterFace(looks).copy(toRect(area)));
}

QImage renderSheet()
{
    namespace S = ConverterSheet;
    QImage sheet(S::Width, S::Height, QImage::Format_RGB32);
    // Sheet areas that no paste reaches stay black.
    sheet.fill(Qt::black);
    QPainter p(&sheet);
    ConverterLooks start;
    start.startHover = true;
    paste(p, start, L::Image1, S::Image1Hover);
    ConverterLooks stop;
    // Stop's lit and plain looks are cut from faces with stop set to 1 and 0, the values that make
    // the face draw Stop instead of Convert.
    stop.stop = 1;
    paste(p, stop, L::Image2, S::Image2Hover);
    stop.stop = 0;
    paste(p, stop, L::Image2, S::Image2Normal);
    ConverterLooks options;
    options.optionsHover = true;
    paste(p, options, L::ImageOptions, S::ImageOptionsHover);
    ConverterLooks path;
    // Only the input folder button's lit look goes on the sheet.
    path.pathHover = 0;
    paste(p, path, L::ImageinPath, S::PathHover);
    // Every element of both sets, lit one at a time.
    auto lit = [](int ConverterLooks::*which, int i) {
        ConverterLooks looks;
        looks.*which = i;
        return looks;
    };
    for (int i = 0; i < int(std::size(L::InCaptions)); ++i)
        paste(p, lit(&ConverterLooks::inHover, i), L::ImageIn(i), S::ImageInHover(i));
    for (int i = 0; i < int(std::size(L::OutCaptions)); ++i)
        paste(p, lit(&ConverterLooks::outHover, i), L::ImageOut(i), S::ImageOutHover(i));
    return sheet;
}

}

QImage RenderConverterFace(const ConverterLooks& looks)
{
    QImage image(L::FaceWidth, L::FaceHeight, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    drawFaceGround(p, image.width(), image.height());
    drawTitle(p);
    drawFolderRow(p, looks);

    // The group panels are painted before the elements that sit on them.
    drawGroup(p, QRect(14, 69, 290, 99), QString());
    drawGroup(p, QRect(326, 69, 290, 99), QString());
    for (int i = 0; i < int(std::size(L::InCaptions)); ++i)
        drawTypeElement(p, L::ImageIn(i), QString::fromLatin1(L::InCaptions[i]), looks.inHover == i);
    for (int i = 0; i < int(std::size(L::OutCaptions)); ++i)
        drawTypeElement(p, L::ImageOut(i), QString::fromLatin1(L::OutCaptions[i]), looks.outHover == i);

    // The input list's frame; the list itself covers its inside.
    p.setPen(QPen(Palette::Rim, 1));
    p.setBrush(Palette::Lcd);
    // The frame is drawn outside the list's rectangle, so the rim survives once the list covers
    // the inside.
    p.drawRect(QRectF(toRect(L::ListViewInput)).adjusted(-1.5, -1.5, 0.5, 0.5));
    for (int i = 0; i < 2; ++i)
        drawSmallButton(p, L::ImageAllClear[i], QString::fromLatin1(L::AllClearWord[i]), false);

    // A non-negative stop replaces Convert with Stop: a value of 1 draws it lit, and any other
    // value draws it plain.
    if (looks.stop >= 0)
        drawBigButton(p, L::Image2, QStringLiteral("Stop"), looks.stop == 1 ? Look::Hover : Look::Plain, Palette::Record);
    else
        drawBigButton(p, L::Image1, QStringLiteral("Convert"), looks.startHover ? Look::Hover : Look::Plain,
                      Palette::LedGreen);
    drawReadouts(p);
    drawSmallButton(p, L::ImageOptions, QStringLiteral("Options"), looks.optionsHover);
    return image;
}

QMap<QString, QImage> RenderConverterPictures()
{
    QMap<QString, QImage> pictures;
    pictures[QStringLiteral("converter-face.png")] = RenderConverterFace();
    pictures[QStringLiteral("converter-panel.png")] = renderPanel();
    pictures[QStringLiteral("converter-sheet.png")] = renderSheet();
    pictures[QStringLiteral("converter-check-on.png")] = renderCheck(true);
    pictures[QStringLiteral("converter-check-off.png")] = renderCheck(false);
    return pictures;
}
