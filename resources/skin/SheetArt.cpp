/*
 * Builds the main window's sprite sheet. Most sprites are cut from whole faces rendered with one
 * FaceLooks field set, copied from the control's face rectangle to the sheet place MainSheet
 * gives. The read-out figures, indicator words and sum glyphs are instead drawn straight onto the
 * sheet. The sheet is opaque RGB filled black, so any spot that no sprite covers stays black.
 */
#include "SheetArt.h"

#include "FaceArt.h"
#include "Glyphs.h"
#include "Palette.h"
#include "common/skin/MainLayout.h"
#include "common/skin/MainSheet.h"

#include <QPainter>

namespace {

QRect toRect(const SkinRect& r) { return QRect(r.x, r.y, r.w, r.h); }

// Copies the part `area` of a face rendered with `looks` to `to` on the sheet.
void pasteFace(QPainter& sheet, const FaceLooks& looks, const QRect& area, const SkinPoint& to)
{
    // Renders a whole face on every call, so each sprite below costs one face render.
    sheet.drawImage(QPoint(to.x, to.y), RenderFace(looks).copy(area));
}

// A figure as the read-out composes it: the mask cell (black figure on
// white) at maskY and the glyph cell (light figure on black) at glyphY.
template <typename Draw>
void figurePair(QPainter& p, int x, int maskY, int glyphY, int w, int h, Draw draw)
{
    // Each cell's ground is laid before its figure: white under the black mask figure, black under
    // the lit glyph. draw therefore only has to paint the figure.
    p.fillRect(QRect(x, maskY, w, h), Qt::white);
    draw(QRect(x, maskY, w, h), QColor(Qt::black));
    p.fillRect(QRect(x, glyphY, w, h), Qt::black);
    draw(QRect(x, glyphY, w, h), Palette::LcdGlyph);
}

void drawDigitSets(QPainter& p)
{
    // Ten cells, values 0 to 9, for each of the large and small digit sets, placed at the x the
    // set gives for each value.
    for (const MainSheet::DigitSet& set : {MainSheet::LargeDigits, MainSheet::SmallDigits})
        for (int v = 0; v <= 9; ++v)
            figurePair(p, set.cellX(v), set.maskY, set.glyphY, set.width, set.height,
                       [&](const QRect& cell, const QColor& ink) {
                           DrawSegmentDigit(p, cell, v, ink, Qt::transparent);
                       });
}

void drawIndicator(QPainter& p, const MainSheet::IndicatorCell& cell, int height)
{
    const QString text = QString::fromLatin1(cell.reads);
    figurePair(p, cell.x, MainSheet::IndicatorMaskY, MainSheet::IndicatorGlyphY, cell.width, height,
               [&](const QRect& r, const QColor& ink) {
                   // Centres the text in the cell; integer division rounds down, so a 21 pixel
                   // word in a 30 pixel cell starts 4 pixels in.
                   DrawTinyText(p, r.left() + (r.width() - TinyTextWidth(text)) / 2, r.top(), text, ink);
               });
}

void drawSumGlyphs(QPainter& p)
{
    // The glyphs are copied plainly onto the sum box, so their ground is the
    // box's own colour.
    for (const MainSheet::SumGlyph& g : MainSheet::SumGlyphs)
        p.fillRect(QRect(g.x, g.y, MainSheet::SumGlyphSize + g.advance, MainSheet::SumGlyphSize), Palette::Lcd);
    // All grounds are laid in a first pass, because each is advance pixels wider than its glyph.
    // Laying them first keeps a later ground from covering a glyph already drawn.
    for (const MainSheet::SumGlyph& g : MainSheet::SumGlyphs) {
        // The character '1' is drawn with the "|" text rather than as the digit.
        const QString text = g.character == '1' ? QStringLiteral("|") : QString(QChar::fromLatin1(g.character));
        DrawTinyText(p, g.x, g.y + 2, text, Palette::LcdGlyph);
    }
}

}

QImage RenderSheet()
{
    QImage sheet(MainSheet::Width, MainSheet::Height, QImage::Format_RGB32);
    sheet.fill(Qt::black);
    QPainter p(&sheet);

    for (int i = 0; i < 6; ++i) {
        const QRect button = toRect(MainLayout::ImagePlayButton[i]);
        FaceLooks hover;
        // Each of the six play buttons needs three faces: hovered, pressed and disabled.
        hover.playHover = i;
        pasteFace(p, hover, button, MainSheet::PlayButtonHover[i]);
        FaceLooks pressed;
        pressed.playPressed = i;
        pasteFace(p, pressed, button, MainSheet::PlayButtonPressed[i]);
        FaceLooks disabled;
        disabled.playDisabled = i;
        pasteFace(p, disabled, button, MainSheet::PlayButtonDisabled[i]);
    }
    for (int i = 0; i < 5; ++i)
        for (int f = 0; f < MainSheet::ToolBarFrameCount; ++f) {
            FaceLooks frame;
            frame.toolBar = i;
            frame.toolFrame = f;
            pasteFace(p, frame, toRect(MainLayout::ImageToolBar[i]), MainSheet::ToolBarFrame[i][f]);
        }
    for (int i = 0; i < 3; ++i) {
        FaceLooks mode;
        mode.playMode = i;
        pasteFace(p, mode, toRect(MainLayout::ImageRepeatModeBut[i]), MainSheet::PlayModeChosen[i]);
    }
    FaceLooks switchHover;
    switchHover.switchHover = true;
    pasteFace(p, switchHover, toRect(MainLayout::ImageChgLstBnd), MainSheet::SwitchHover);
    for (int i = 0; i < 6; ++i) {
        FaceLooks hover;
        hover.listHover = i;
        pasteFace(p, hover, toRect(MainLayout::ImageListCmd[i]), MainSheet::ListCmdHover[i]);
        FaceLooks pressed;
        pressed.listPressed = i;
        pasteFace(p, pressed, toRect(MainLayout::ImageListCmd[i]), MainSheet::ListCmdPressed[i]);
    }
    for (int i = 0; i < 2; ++i) {
        FaceLooks pressed;
        pressed.arrowPressed = i;
        const SkinRect& strip = MainLayout::PictureScroll;
        // The arrow rectangles are relative to the scroll strip, so they are moved by the strip's
        // origin into face coordinates before cutting.
        pasteFace(p, pressed, toRect(MainLayout::ImageListUpDn[i]).translated(strip.x, strip.y),
                  MainSheet::ListArrowPressed[i]);
    }
    FaceLooks lit;
    lit.lightsLit = true;
    // One lit face serves every volume light; each light copies a sprite-sized area from its place
    // on that face.
    for (const MainSheet::VolumeLight& light : MainSheet::VolumeLights)
        pasteFace(p, lit, QRect(light.place.x, light.place.y, light.sprite.w, light.sprite.h),
                  {light.sprite.x, light.sprite.y});

    // The frame areas are plain panel colour, painted after the pastes so they cover whatever was
    // pasted there.
    for (const SkinRect& area : MainSheet::FrameAreas)
        p.fillRect(toRect(area), Palette::Panel);

    drawDigitSets(p);
    drawIndicator(p, MainSheet::Rate44100, MainSheet::RateIndicatorHeight);
    drawIndicator(p, MainSheet::Rate22050, MainSheet::RateIndicatorHeight);
    for (const MainSheet::IndicatorCell& cell : MainSheet::KbpsCells)
        drawIndicator(p, cell, MainSheet::KbpsIndicatorHeight);
    drawSumGlyphs(p);
    return sheet;
}
