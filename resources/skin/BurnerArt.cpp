/*
 * Paints the CD burner window's face and its sprite sheet. RenderBurnerFace draws, in order, the
 * ground, the title, the menu bar, the track group with the list frame and command buttons, the
 * mode row and the status area; each later piece paints over the group panel beneath it.
 * BurnerLooks picks one lit command, one lit menu item and one chosen mode by index. renderSheet
 * renders a whole face for each lit control and copies only that control's rectangle to its
 * BurnerSheet spot, so each sprite matches the face pixel for pixel.
 */
#include "BurnerArt.h"

#include "ArtKit.h"
#include "Palette.h"
#include "PictureButtonArt.h"
#include "common/skin/BurnerLayout.h"
#include "common/skin/BurnerSheet.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace L = BurnerLayout;
namespace S = BurnerSheet;

namespace {


void drawTitle(QPainter& p)
{
    const QRect strip = toRect(L::LabelTitle);
    // The band runs from the top of the face to one row below the title strip, so it also covers
    // the line just under the text.
    p.fillRect(QRect(0, 0, L::FaceWidth, strip.bottom() + 2), Palette::TitleBand);
    // A small disc before the title.
    const QPointF centre(strip.left() + 12, strip.center().y() + 1);
    p.setPen(QPen(Palette::Accent, 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, 6, 6);
    p.drawEllipse(centre, 1.5, 1.5);
    p.setFont(uiFont(11, true));
    p.setPen(Palette::Text);
    p.drawText(strip.adjusted(24, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Tunemill CD Burner"));
    drawCloseMark(p, L::LabelQuit);
}

void drawMenuBar(QPainter& p, int hover)
{
    // The bar fills rows 26 to 52, and the rim line on row 53 closes it off.
    p.fillRect(QRect(0, 26, L::FaceWidth, 27), Palette::Groove);
    p.setPen(QPen(Palette::Rim, 1));
    p.drawLine(0, 53, L::FaceWidth, 53);
    p.setFont(uiFont(11, false));
    for (int k = 0; k < 4; ++k) {
        const QRectF r = QRectF(toRect(L::ImageMenu[k])).adjusted(0.5, 0.5, -0.5, -0.5);
        // Only the hovered item gets a button body; the others are bare text on the groove.
        if (hover == k)
            fillButtonBody(p, r, 3, Look::Hover);
        p.setPen(hover == k ? QColor(Qt::white) : Palette::Text);
        p.drawText(r, Qt::AlignCenter, QString::fromLatin1(L::MenuWord[k]));
    }
}

void drawGroup(QPainter& p, const QRect& r, const QString& title)
{
    p.setPen(QPen(Palette::Rim, 1));
    p.setBrush(Palette::Panel);
    // The half-pixel inset keeps the 1-pixel rim on whole pixels inside r, so antialiasing does
    // not smear it over two rows.
    p.drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    if (title.isEmpty())
        return;
    p.setFont(uiFont(10, true));
    p.setPen(Palette::Caption);
    p.drawText(QRect(r.left() + 10, r.top() + 4, r.width() - 20, 13), Qt::AlignLeft | Qt::AlignVCenter, title);
}

// The arrow, plus, minus and cross of the command buttons.
void drawCommandGlyph(QPainter& p, int k, const QRectF& r, const QColor& ink)
{
    // The glyph's centre sits 10 pixels in from the button's left edge; drawCommand moves the word
    // 16 pixels right to clear it. Case 3's apex is 2.5 pixels above the centre, so it points up;
    // case 4's apex is below, so it points down.
    const QPointF c(r.left() + 10, r.center().y());
    p.setPen(QPen(ink, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    switch (k) {
    case 0:
        p.drawLine(c + QPointF(-4, 0), c + QPointF(4, 0));
        p.drawLine(c + QPointF(0, -4), c + QPointF(0, 4));
        break;
    case 1: p.drawLine(c + QPointF(-4, 0), c + QPointF(4, 0)); break;
    case 2:
        p.drawLine(c + QPointF(-3.5, -3.5), c + QPointF(3.5, 3.5));
        p.drawLine(c + QPointF(3.5, -3.5), c + QPointF(-3.5, 3.5));
        break;
    case 3: p.drawPolyline(QPolygonF({c + QPointF(-4, 2.5), c + QPointF(0, -2.5), c + QPointF(4, 2.5)})); break;
    case 4: p.drawPolyline(QPolygonF({c + QPointF(-4, -2.5), c + QPointF(0, 2.5), c + QPointF(4, -2.5)})); break;
    default: break;
    }
}

void drawCommand(QPainter& p, int k, bool hover)
{
    const QRectF r = QRectF(toRect(L::ImageCMD[k])).adjusted(0.5, 0.5, -0.5, -0.5);
    const QColor ink = hover ? QColor(Qt::white) : Palette::Text;
    // Index 5, the write button, gets a larger radius, a red lamp instead of a glyph, and a larger
    // word.
    if (k == 5) {
        // Write: the big button with a red lamp.
        fillButtonBody(p, r, 8, hover ? Look::Hover : Look::Plain);
        p.setPen(Qt::NoPen);
        p.setBrush(Palette::Record);
        p.drawEllipse(QPointF(r.left() + 20, r.center().y()), 5, 5);
        p.setFont(uiFont(14, true));
        p.setPen(ink);
        p.drawText(r.adjusted(30, 0, 0, 0), Qt::AlignCenter, QString::fromLatin1(L::CommandWord[k]));
        return;
    }
    fillButtonBody(p, r, 4, hover ? Look::Hover : Look::Plain);
    drawCommandGlyph(p, k, r, hover ? Palette::Accent : Palette::TextDim);
    p.setFont(uiFont(10, true));
    p.setPen(ink);
    p.drawText(r.adjusted(16, 0, -1, 0), Qt::AlignCenter, QString::fromLatin1(L::CommandWord[k]));
}

void drawMode(QPainter& p, int k, bool chosen)
{
    const QRect place = toRect(L::ImageOpt[k]);
    // The mark is a round lamp at the left; the chosen look lights it.
    const QPointF lamp(place.left() + 9, place.center().y() + 0.5);
    p.setPen(QPen(chosen ? Palette::Accent : Palette::Rim, 1.2));
    p.setBrush(chosen ? Palette::AccentDeep : Palette::Groove);
    p.drawEllipse(lamp, 6, 6);
    // The chosen look adds a solid inner dot on a darker fill; the plain look is an empty ring on
    // the groove colour.
    if (chosen) {
        p.setPen(Qt::NoPen);
        p.setBrush(Palette::Accent);
        p.drawEllipse(lamp, 2.8, 2.8);
    }
    p.setFont(uiFont(11, false));
    p.setPen(chosen ? QColor(Qt::white) : Palette::Text);
    p.drawText(place.adjusted(19, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, QString::fromLatin1(L::ModeWord[k]));
}

void drawStatus(QPainter& p)
{
    // The disc bar is a control of its own; the face draws its groove and
    // the captions of the five texts.
    p.setPen(QPen(Palette::Rim, 1));
    p.setBrush(Palette::Groove);
    // Outset by 2.5 on each side, so the groove shows as a border around the disc bar's own
    // rectangle.
    p.drawRoundedRect(QRectF(toRect(L::shpDiscSize)).adjusted(-2.5, -2.5, 2.5, 2.5), 3, 3);
    p.setFont(uiFont(9, false));
    p.setPen(L::Mark650.as<QColor>());
    p.drawText(toRect(L::MarkCaption(L::shpLine650Mb)), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("650 MB"));
    p.setPen(L::Mark702.as<QColor>());
    p.drawText(toRect(L::MarkCaption(L::shpLine702Mb)), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("702 MB"));
    p.setFont(uiFont(10, true));
    p.setPen(Palette::Caption);
    for (int k = 0; k < 5; ++k)
        p.drawText(toRect(L::StatusCaption(k)), Qt::AlignLeft | Qt::AlignVCenter, QString::fromLatin1(L::StatusWord[k]));
    for (int k = 0; k < 5; ++k) {
        p.setPen(QPen(Palette::Rim, 1));
        p.setBrush(Palette::Lcd);
        // The frame reaches 3 pixels further left than the text label, leaving the text a margin
        // inside the LCD box.
        p.drawRoundedRect(QRectF(toRect(L::LabelSta(k))).adjusted(-3.5, -0.5, 0.5, 0.5), 2, 2);
    }
}

void paste(QPainter& sheet, const BurnerLooks& looks, const QRect& area, const SkinPoint& to)
{
    // Every call renders a complete face and copies only area from it, so each sprite costs one
    // full render.
    sheet.drawImage(QPoint(to.x, to.y), RenderBurnerFace(looks).copy(area));
}

QImage renderSheet()
{
    QImage sheet(S::Width, S::Height, QImage::Format_RGB32);
    sheet.fill(Palette::Panel);
    QPainter p(&sheet);
    for (int k = 0; k < 6; ++k) {
        BurnerLooks looks;
        looks.commandHover = k;
        paste(p, looks, toRect(L::ImageCMD[k]), S::CommandHover[k]);
    }
    for (int k = 0; k < 4; ++k) {
        BurnerLooks looks;
        looks.menuHover = k;
        paste(p, looks, toRect(L::ImageMenu[k]), S::MenuHover[k]);
    }
    // Track at Once is cut at two heights: its look is pasted from one row
    // above the image, so that either cut shows it whole.
    for (int k = 2; k >= 0; --k) {
        BurnerLooks looks;
        looks.modeChosen = k;
        QRect area = toRect(L::ImageOpt[k]);
        SkinPoint to = S::ModeChosen[k];
        if (k == 0) {
            area.adjust(0, S::ModeChosenAtOpening.y - S::ModeChosen[0].y, 0, 0);
            to = S::ModeChosenAtOpening;
        }
        paste(p, looks, area, to);
    }
    return sheet;
}

}

QImage RenderBurnerFace(const BurnerLooks& looks)
{
    QImage image(L::FaceWidth, L::FaceHeight, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    drawFaceGround(p, L::FaceWidth, L::FaceHeight);
    drawTitle(p);
    drawMenuBar(p, looks.menuHover);

    // Groups are drawn before their contents, because each one fills its inside with the panel
    // colour.
    drawGroup(p, QRect(18, 62, 596, 212), QStringLiteral("Tracks"));
    // The list's frame; the list covers its inside.
    p.setPen(QPen(Palette::Rim, 1));
    p.setBrush(Palette::Lcd);
    // The frame sits just outside the list's rectangle, so the list, laid over it, leaves the rim
    // visible.
    p.drawRect(QRectF(toRect(L::ListView1)).adjusted(-1.5, -1.5, 0.5, 0.5));
    for (int k = 0; k < 6; ++k)
        drawCommand(p, k, looks.commandHover == k);

    drawGroup(p, QRect(18, 280, 430, 40), QString());
    for (int k = 0; k < 3; ++k)
        drawMode(p, k, looks.modeChosen == k);

    drawGroup(p, QRect(18, 328, 596, 90), QString());
    drawStatus(p);
    return image;
}

QMap<QString, QImage> RenderBurnerPictures()
{
    QMap<QString, QImage> pictures;
    // The plain face uses default looks, where every index is -1, so nothing is lit.
    pictures[QStringLiteral("burner-face.png")] = RenderBurnerFace();
    pictures[QStringLiteral("burner-sheet.png")] = renderSheet();
    return pictures;
}
