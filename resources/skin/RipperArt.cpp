/*
 * Paints the CD ripper window's face and a sprite sheet of its other control looks.
 * RenderRipperFace draws the whole face from a RipperLooks, whose fields each pick at most one
 * control to show hovered or selected. renderSheet renders a separate face for each such look and
 * copies only that control's rectangle to the place RipperSheet gives. The face itself is drawn
 * once in its default looks for ripper-face.png.
 */
#include "RipperArt.h"

#include "ArtKit.h"
#include "Palette.h"
#include "PictureButtonArt.h"
#include "common/skin/RipperLayout.h"
#include "common/skin/RipperSheet.h"

#include <QLinearGradient>
#include <QPainter>

namespace L = RipperLayout;
namespace S = RipperSheet;

namespace {

void drawTitle(QPainter& p)
{
    const QRect strip = toRect(L::LabelTitle);
    // The band spans the full face width, from the top down to two rows past the title strip's
    // last row.
    p.fillRect(QRect(0, 0, L::FaceWidth, strip.bottom() + 3), Palette::TitleBand);
    p.setFont(uiFont(11, true));
    p.setPen(Palette::Text);
    p.drawText(strip.adjusted(12, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Tunemill CD Ripper"));
    // The close mark is drawn over the band, so it must come after the fill.
    drawCloseMark(p, L::ImageQuit);
}

void drawFrame(QPainter& p, const QRect& r, const QColor& ground)
{
    p.setPen(QPen(Palette::Rim, 1));
    p.setBrush(ground);
    // The half pixel inset keeps the one pixel rim on whole pixels inside r.
    p.drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
}

// The sunken ground a text box or list stands on, one pixel round it.
void drawWell(QPainter& p, const SkinRect& place)
{
    p.setPen(QPen(Palette::Rim, 1));
    p.setBrush(Palette::Groove);
    p.drawRect(QRectF(toRect(place)).adjusted(-1.5, -1.5, 0.5, 0.5));
}

void drawCaption(QPainter& p, const QRect& r, const QString& text, int align = Qt::AlignLeft | Qt::AlignVCenter)
{
    p.setFont(uiFont(10, true));
    p.setPen(Palette::Caption);
    p.drawText(r, align, text);
}

void drawWordButton(QPainter& p, const SkinRect& place, const QString& word, Look look, int pixels = 10)
{
    const QRectF r = QRectF(toRect(place)).adjusted(0.5, 0.5, -0.5, -0.5);
    fillButtonBody(p, r, 4, look);
    p.setFont(uiFont(pixels, true));
    p.setPen(look == Look::Hover ? QColor(Qt::white) : Palette::Text);
    p.drawText(r, Qt::AlignCenter, word);
}

void drawBigButton(QPainter& p, const SkinRect& place, const QString& word, bool hover, const QColor& lamp)
{
    // The inset is 1.5 pixels rather than the word buttons' half pixel, which leaves a margin
    // round the larger rounded body.
    const QRectF r = QRectF(toRect(place)).adjusted(1.5, 1.5, -1.5, -1.5);
    fillButtonBody(p, r, 7, hover ? Look::Hover : Look::Plain);
    p.setPen(Qt::NoPen);
    p.setBrush(lamp);
    // The lamp dot is centred 20 pixels in from the body's left. The word is centred in what
    // remains after the first 30 pixels, so it clears the dot.
    p.drawEllipse(QPointF(r.left() + 20, r.center().y()), 6, 6);
    p.setFont(uiFont(14, true));
    p.setPen(hover ? QColor(Qt::white) : Palette::Text);
    p.drawText(r.adjusted(30, 0, 0, 0), Qt::AlignCenter, word);
}

void drawFormatButton(QPainter& p, int i, bool selected)
{
    const QRectF r = QRectF(toRect(L::ImageOpt[i])).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(selected ? Palette::Accent : Palette::Rim, 1));
    p.setBrush(selected ? Palette::AccentDeep : Palette::Groove);
    p.drawRoundedRect(r, 4, 4);
    // A lamp at the left tells the chosen format at a glance.
    p.setPen(Qt::NoPen);
    p.setBrush(selected ? Palette::LedGreen : Palette::Rim);
    p.drawEllipse(QPointF(r.left() + 8, r.center().y()), 3, 3);
    p.setFont(uiFont(10, true));
    p.setPen(selected ? QColor(Qt::white) : Palette::Text);
    // The format word is likewise centred to the right of the 12 pixel lamp area.
    p.drawText(r.adjusted(12, 0, 0, 0), Qt::AlignCenter, QString::fromLatin1(L::FormatWord[i]));
}

void drawAlbumGroup(QPainter& p)
{
    drawFrame(p, toRect(L::AlbumGroup), Palette::Panel);
    for (int row = 0; row < 4; ++row)
        drawCaption(p, toRect(L::AlbumCaption(row)), QString::fromLatin1(L::AlbumWord[row]));
    for (const SkinRect& box : {L::txtAlbum, L::txtArtist, L::txtGenre, L::txtYear})
        drawWell(p, box);
    drawCaption(p, toRect(L::DiscCaption), QStringLiteral("Disc"));
    drawWell(p, L::LabelStaDisc);
}

void drawTrackList(QPainter& p)
{
    for (int k = 0; k < 4; ++k)
        drawCaption(p, toRect(L::LabelListView(k)), QString::fromLatin1(L::HeadingWord[k]));
    drawWell(p, L::TrackListView);
}

QImage renderSheet()
{
    QImage sheet(S::Width, S::Height, QImage::Format_RGB32);
    sheet.fill(Qt::black);
    QPainter p(&sheet);
    // Each paste renders a complete face for its looks and keeps only area, so the sheet costs one
    // face render per sprite, sixteen in all.
    auto paste = [&p](const RipperLooks& looks, const SkinRect& area, const SkinPoint& to) {
        p.drawImage(QPoint(to.x, to.y), RenderRipperFace(looks).copy(toRect(area)));
    };
    // Index 5 is the cancel button, which is drawn only when cancelShown is set, so its hover
    // sprite needs a face with cancel shown. Every other index hovers on a face where slot 0 holds
    // the green-lamped button.
    for (int i = 0; i < 8; ++i) {
        RipperLooks looks;
        looks.commandHover = i;
        looks.cancelShown = i == 5;
        paste(looks, L::ImageCMDButton[i], S::CommandHover[i]);
    }
    RipperLooks cancel;
    cancel.cancelShown = true;
    // The cancel button in its plain look, from a face with cancel shown and nothing hovered.
    paste(cancel, L::ImageCMDButton[5], S::CancelNormal);
    for (int i = 0; i < 2; ++i) {
        RipperLooks looks;
        looks.menuHover = i;
        paste(looks, L::ImageMenu[i], S::MenuHover[i]);
    }
    RipperLooks path;
    path.pathHover = true;
    paste(path, L::ImagePath, S::PathHover);
    for (int i = 0; i < 4; ++i) {
        RipperLooks looks;
        looks.formatSelected = i;
        paste(looks, L::ImageOpt[i], S::FormatSelected[i]);
    }
    return sheet;
}

}

QImage RenderRipperFace(const RipperLooks& looks)
{
    QImage image(L::FaceWidth, L::FaceHeight, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    drawFaceGround(p, L::FaceWidth, L::FaceHeight);
    drawTitle(p);

    for (int i = 0; i < 2; ++i)
        drawWordButton(p, L::ImageMenu[i], QString::fromLatin1(L::MenuWord[i]),
                       looks.menuHover == i ? Look::Hover : Look::Plain);
    drawWell(p, L::driveCombo);
    drawAlbumGroup(p);
    drawWordButton(p, L::ImageCMDButton[6], QString::fromLatin1(L::CommandWord[6]),
                   looks.commandHover == 6 ? Look::Hover : Look::Plain);
    drawTrackList(p);

    drawCaption(p, toRect(L::FolderCaption), QStringLiteral("Output Folder"));
    drawWell(p, L::txtOutputDirectory);
    drawFolderButton(p, L::ImagePath, looks.pathHover);

    // Only one command button can look hovered in a face, because commandHover holds a single
    // index.
    for (int i : {1, 2, 4, 3})
        drawWordButton(p, L::ImageCMDButton[i], QString::fromLatin1(L::CommandWord[i]),
                       looks.commandHover == i ? Look::Hover : Look::Plain);
    // Slots 5 and 0 are alternatives. cancelShown draws the red-lamped button in slot 5 and leaves
    // slot 0's green-lamped button out.
    if (looks.cancelShown)
        drawBigButton(p, L::ImageCMDButton[5], QString::fromLatin1(L::CommandWord[5]), looks.commandHover == 5,
                      Palette::Record);
    else
        drawBigButton(p, L::ImageCMDButton[0], QString::fromLatin1(L::CommandWord[0]), looks.commandHover == 0,
                      Palette::LedGreen);

    drawCaption(p, toRect(L::FormatCaption), QStringLiteral("Output Format"));
    for (int i = 0; i < 4; ++i)
        drawFormatButton(p, i, looks.formatSelected == i);
    drawWordButton(p, L::ImageCMDButton[7], QString::fromLatin1(L::CommandWord[7]),
                   looks.commandHover == 7 ? Look::Hover : Look::Plain);

    // The status strip is the last thing drawn, as a rounded frame on the groove colour.
    drawFrame(p, toRect(L::StatusStrip), Palette::Groove);
    return image;
}

QMap<QString, QImage> RenderRipperPictures()
{
    return {{QStringLiteral("ripper-face.png"), RenderRipperFace()},
            {QStringLiteral("ripper-sheet.png"), renderSheet()}};
}
