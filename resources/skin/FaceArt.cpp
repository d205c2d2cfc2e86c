/*
 * Paints the main window's face from the rectangles in MainLayout, with one function for each
 * group of controls. RenderFace lays down the gradient background and frame, then the title band
 * and menus, tool bar, read-outs, play-mode and transport buttons, dial, switch, playlist well and
 * playlist buttons, in that order, so later drawing lies over earlier drawing. Each control takes
 * its look by comparing its index with a FaceLooks field, so each field can give at most one
 * control a non-plain look. Antialiasing is switched off around the pixel-aligned fills and back
 * on for the rounded shapes.
 */
#include "FaceArt.h"

#include "ArtKit.h"
#include "Glyphs.h"
#include "Palette.h"
#include "PictureButtonArt.h"
#include "common/skin/MainLayout.h"
#include "common/skin/MainSheet.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>

namespace {

// --- Transport ---------------------------------------------------------

void drawTransportIcon(QPainter& p, int index, const QRectF& r, const QColor& c)
{
    // Every icon measure scales from s, which is 36% of the shorter side. For example, a 20 x 20
    // box gives s = 7.2.
    const QPointF m = r.center();
    const qreal s = std::min(r.width(), r.height()) * 0.36;
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    // dir +1 points the triangle right and -1 points it left. The tip sits at cx + dir * 0.75 *
    // size and the base at cx - dir * 0.55 * size, with a height of 2 * size centred on the icon's
    // middle row.
    auto triangle = [&](qreal cx, qreal dir, qreal size) {
        QPolygonF t;
        t << QPointF(cx - dir * size * 0.55, m.y() - size) << QPointF(cx + dir * size * 0.75, m.y())
          << QPointF(cx - dir * size * 0.55, m.y() + size);
        p.drawPolygon(t);
    };
    switch (index) {
    case 0:  // previous: bar and two triangles pointing left
        p.drawRect(QRectF(m.x() - s * 1.1, m.y() - s * 0.8, s * 0.28, s * 1.6));
        triangle(m.x() - s * 0.1, -1, s * 0.8);
        triangle(m.x() + s * 0.75, -1, s * 0.8);
        break;
    case 1:  // pause
        p.drawRect(QRectF(m.x() - s * 0.7, m.y() - s * 0.8, s * 0.45, s * 1.6));
        p.drawRect(QRectF(m.x() + s * 0.25, m.y() - s * 0.8, s * 0.45, s * 1.6));
        break;
    case 2:  // play
        triangle(m.x() + s * 0.05, 1, s * 0.95);
        break;
    case 3:  // stop
        p.drawRoundedRect(QRectF(m.x() - s * 0.75, m.y() - s * 0.75, s * 1.5, s * 1.5), 1, 1);
        break;
    case 4:  // record: always red, brighter when lit, dark when disabled
        // The record icon ignores c's hue. It matches c against two colours: Text gives a slightly
        // darker red, Rim a much darker red, and any other colour the plain Record red.
        p.setBrush(c == Palette::Text  ? Palette::Record.darker(120)
                   : c == Palette::Rim ? Palette::Record.darker(300)
                                       : Palette::Record);
        p.drawEllipse(m, s * 0.8, s * 0.8);
        break;
    case 5:  // next
        triangle(m.x() - s * 0.75, 1, s * 0.8);
        triangle(m.x() + s * 0.1, 1, s * 0.8);
        p.drawRect(QRectF(m.x() + s * 0.82, m.y() - s * 0.8, s * 0.28, s * 1.6));
        break;
    }
}

void drawTransportButton(QPainter& p, int index, Look look)
{
    // The button's rectangle is inset by 1.5 on every side, so the 1.2 pen stays inside it and the
    // hover glow, which grows 1.5 back out, reaches only the rectangle's edge.
    const QRectF r = QRectF(toRect(MainLayout::ImagePlayButton[index])).adjusted(1.5, 1.5, -1.5, -1.5);
    if (look == Look::Hover) {
        // Inside 60% of the radius the glow keeps the first stop's translucent blue, then fades to
        // fully transparent at the rim.
        QRadialGradient glow(r.center(), r.width() * 0.75);
        glow.setColorAt(0.6, QColor(60, 200, 255, 90));
        glow.setColorAt(1, QColor(60, 200, 255, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(glow);
        p.drawEllipse(r.adjusted(-1.5, -1.5, 1.5, 1.5));
    }
    // The gradient's centre is raised by a quarter of the height, so the highlight falls on the
    // upper part of the button.
    QRadialGradient body(r.center() - QPointF(0, r.height() * 0.25), r.width() * 0.8);
    const bool pressed = look == Look::Pressed;
    const bool disabled = look == Look::Disabled;
    // Disabled: a flat, dark body with a dim rim, so it reads as out of use.
    body.setColorAt(0, pressed    ? Palette::ButtonBottom
                       : disabled ? Palette::ButtonBottom
                                  : Palette::ButtonTop.lighter(look == Look::Hover ? 130 : 112));
    body.setColorAt(1, pressed || disabled ? Palette::Groove : Palette::ButtonBottom);
    // Plain buttons get the light rim, disabled ones the dark Rim, and hover or pressed ones the
    // Accent rim.
    p.setPen(QPen(look == Look::Plain ? Palette::RimLight : disabled ? Palette::Rim : Palette::Accent, 1.2));
    p.setBrush(body);
    p.drawEllipse(r);
    // A pressed button's icon sits one pixel lower, so the button looks pushed in.
    drawTransportIcon(p, index, r.translated(0, pressed ? 1 : 0), iconColor(look));
}

// --- Tool bar ----------------------------------------------------------

// A small picture for each tool-bar image; `phase` 0-2 animates it, -1 is the
// plain look.
void drawToolIcon(QPainter& p, int index, const QRectF& box, int phase, const QColor& c)
{
    const QPointF m = box.center();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(c, 1.4));
    switch (index) {
    case 0: {  // logo: a level meter whose bars move
        static const int heights[3][4] = {{6, 11, 8, 13}, {10, 7, 13, 9}, {13, 9, 6, 11}};
        // A phase of -1 uses the first row of heights. Phase must stay within -1..2, because it
        // picks one of the three rows.
        const int* h = heights[phase < 0 ? 0 : phase];
        p.setPen(Qt::NoPen);
        for (int i = 0; i < 4; ++i) {
            QLinearGradient g(0, box.bottom() - 14, 0, box.bottom());
            g.setColorAt(0, phase < 0 ? Palette::TextDim : Palette::Accent);
            g.setColorAt(1, phase < 0 ? Palette::Rim : Palette::AccentDeep);
            p.setBrush(g);
            // Each bar is 3 px wide on a 4 px pitch and stands on a line one pixel above the box's
            // bottom. For example, bar 3 in phase 0 is 13 px tall.
            p.drawRect(QRectF(box.left() + 1 + i * 4, box.bottom() - 1 - h[i], 3, h[i]));
        }
        break;
    }
    case 1: {  // ripper: a disc whose shine turns
        p.drawEllipse(m, 7, 7);
        p.drawEllipse(m, 2, 2);
        if (phase >= 0) {
            p.setPen(QPen(Qt::white, 1.6));
            // Qt's arc angles are in sixteenths of a degree. The 50-degree shine starts at 90, -30
            // and -150 degrees for phases 0, 1 and 2, so it steps a third of a turn per frame.
            p.drawArc(QRectF(m.x() - 5, m.y() - 5, 10, 10), (90 - 120 * phase) * 16, 50 * 16);
        }
        break;
    }
    case 2: {  // burner: a disc with a flame that flickers
        p.drawEllipse(m + QPointF(-1, 1), 6, 6);
        QPainterPath flame;
        // The flame's tip rises one pixel per phase, and the plain look uses the lowest position.
        const qreal lift = phase < 0 ? 0 : phase;
        flame.moveTo(m.x() + 3, m.y() + 6);
        flame.cubicTo(m.x() + 9, m.y() + 2, m.x() + 6, m.y() - 3 - lift, m.x() + 7, m.y() - 8 - lift);
        flame.cubicTo(m.x() + 3, m.y() - 4, m.x() + 1, m.y() - 1, m.x() + 3, m.y() + 6);
        p.setBrush(phase < 0 ? Palette::TextDim : QColor(0xff, 0x9a, 0x3c));
        p.setPen(Qt::NoPen);
        p.drawPath(flame);
        break;
    }
    case 3: {  // converter: two arrows that chase each other
        // shift is -1.5, 0 and 1.5 for phases 0, 1 and 2. The top arrow moves right by that amount
        // and the bottom arrow moves left by the same amount.
        const qreal shift = phase < 0 ? 0 : (phase - 1) * 1.5;
        p.drawLine(QPointF(m.x() - 7 + shift, m.y() - 3), QPointF(m.x() + 6 + shift, m.y() - 3));
        p.drawLine(QPointF(m.x() + 6 + shift, m.y() - 3), QPointF(m.x() + 3 + shift, m.y() - 6));
        p.drawLine(QPointF(m.x() + 7 - shift, m.y() + 3), QPointF(m.x() - 6 - shift, m.y() + 3));
        p.drawLine(QPointF(m.x() - 6 - shift, m.y() + 3), QPointF(m.x() - 3 - shift, m.y() + 6));
        break;
    }
    case 4: {  // music sites: a globe that turns
        p.drawEllipse(m, 7, 7);
        p.drawLine(QPointF(m.x() - 7, m.y()), QPointF(m.x() + 7, m.y()));
        // The inner meridian is 1.5, 4 or 6.5 units wide for phases 0 to 2, which makes the globe
        // appear to turn. The plain look uses 3.5.
        const qreal w = phase < 0 ? 3.5 : 1.5 + 2.5 * phase;
        p.drawEllipse(m, w, 7);
        break;
    }
    }
}

void drawToolButton(QPainter& p, int index, int phase)
{
    const QRectF r = QRectF(toRect(MainLayout::ImageToolBar[index])).adjusted(0.5, 0.5, -0.5, -0.5);
    // The logo (index 0) never gets the lit body, even while it animates. Only its bars change,
    // through drawToolIcon.
    const bool lit = phase >= 0 && index != 0;
    fillButtonBody(p, r, 4, lit ? Look::Hover : Look::Plain);
    const QColor ink = lit ? Palette::Accent : Palette::Text;
    // The icon takes a 17 x 17 square at the left. The label is centred in the space from 21 px to
    // 2 px short of the right edge.
    drawToolIcon(p, index, QRectF(r.left() + 3, r.top() + 4, 17, 17), phase, ink);
    p.setFont(uiFont(9, true));
    p.setPen(lit ? Qt::white : Palette::Text);
    p.drawText(QRectF(r.left() + 21, r.top(), r.width() - 23, r.height()), Qt::AlignCenter,
               QString::fromLatin1(MainLayout::ToolBarWord[index]));
}

// --- Small buttons -----------------------------------------------------

void drawPlayModeButton(QPainter& p, int index, bool chosen)
{
    const QRectF r = QRectF(toRect(MainLayout::ImageRepeatModeBut[index])).adjusted(0.5, 0.5, -0.5, -0.5);
    fillButtonBody(p, r, 3, chosen ? Look::Hover : Look::Plain);
    const QColor c = chosen ? Palette::Accent : Palette::TextDim;
    // The icon's centre is lifted 2 px to leave room for the lamp at the bottom.
    const QPointF m = r.center() - QPointF(0, 2);
    p.setPen(QPen(c, 1.4, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    switch (index) {
    case 0:  // continuous: one arrow on
        p.drawLine(QPointF(m.x() - 7, m.y()), QPointF(m.x() + 6, m.y()));
        p.drawLine(QPointF(m.x() + 6, m.y()), QPointF(m.x() + 2, m.y() - 4));
        p.drawLine(QPointF(m.x() + 6, m.y()), QPointF(m.x() + 2, m.y() + 4));
        break;
    case 1:  // shuffle: crossing paths
        p.drawLine(QPointF(m.x() - 7, m.y() - 4), QPointF(m.x() + 6, m.y() + 4));
        p.drawLine(QPointF(m.x() - 7, m.y() + 4), QPointF(m.x() + 6, m.y() - 4));
        p.drawLine(QPointF(m.x() + 6, m.y() - 4), QPointF(m.x() + 2, m.y() - 5));
        p.drawLine(QPointF(m.x() + 6, m.y() + 4), QPointF(m.x() + 2, m.y() + 5));
        break;
    case 2:  // repeat: a loop
        // The loop starts at 30 degrees and spans 300, leaving a 60-degree gap on the right where
        // the arrowhead stroke sits.
        p.drawArc(QRectF(m.x() - 7, m.y() - 5, 14, 10), 30 * 16, 300 * 16);
        p.drawLine(QPointF(m.x() + 6, m.y() - 3), QPointF(m.x() + 7, m.y() - 7));
        break;
    }
    // A lamp under the icon tells the chosen mode at a glance.
    p.setPen(Qt::NoPen);
    p.setBrush(chosen ? Palette::Accent : Palette::Groove);
    p.drawRoundedRect(QRectF(r.center().x() - 5, r.bottom() - 4, 10, 2), 1, 1);
}

void drawSwitch(QPainter& p, bool hover)
{
    const QRectF r = QRectF(toRect(MainLayout::ImageChgLstBnd)).adjusted(0.5, 0.5, -0.5, -0.5);
    fillButtonBody(p, r, 3, hover ? Look::Hover : Look::Plain);
    const QColor c = hover ? Palette::Accent : Palette::Text;
    // Left half: list lines; right half: equalizer sliders.
    p.setPen(QPen(c, 1));
    // Three list lines, 4 px apart, starting 7 px below the top.
    for (int i = 0; i < 3; ++i)
        p.drawLine(QPointF(r.left() + 4, r.top() + 7 + i * 4), QPointF(r.left() + 11, r.top() + 7 + i * 4));
    // Each value is a knob's distance from the top. The sliders stand 3.5 px apart from 15 px in,
    // so the three knobs sit at uneven heights.
    static const int knob[3] = {9, 15, 11};
    for (int i = 0; i < 3; ++i) {
        const qreal x = r.left() + 15 + i * 3.5;
        p.drawLine(QPointF(x, r.top() + 5), QPointF(x, r.bottom() - 5));
        p.fillRect(QRectF(x - 1, r.top() + knob[i] - 1, 3, 2), c);
    }
}

void drawListButton(QPainter& p, int index, Look look)
{
    const QRectF r = QRectF(toRect(MainLayout::ImageListCmd[index])).adjusted(0.5, 0.5, -0.5, -0.5);
    fillButtonBody(p, r, 3, look);
    const QColor c = iconColor(look);
    const QRectF inner = r.translated(0, look == Look::Pressed ? 1 : 0);
    // Indices 4 and 5 are arrows: with dir -1 the apex is above the base, so 4 points up and 5
    // points down. Indices 0-3 fall through to the word labels.
    if (index >= 4) {
        const qreal dir = index == 4 ? -1 : 1;
        const QPointF m = inner.center();
        QPolygonF t;
        t << QPointF(m.x() - 5, m.y() - dir * 2.5) << QPointF(m.x() + 5, m.y() - dir * 2.5) << QPointF(m.x(), m.y() + dir * 3);
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawPolygon(t);
        return;
    }
    static const char* const words[4] = {"Add", "Del", "Open", "Save"};
    p.setFont(uiFont(9, true));
    p.setPen(c);
    p.drawText(inner, Qt::AlignCenter, QString::fromLatin1(words[index]));
}

// --- Read-outs ---------------------------------------------------------

void drawLcd(QPainter& p)
{
    // The LCD box uses fixed coordinates, not a MainLayout rectangle.
    const QRectF box(8.5, 77.5, 147, 67);
    p.setPen(QPen(Palette::Rim, 1));
    p.setBrush(Palette::Lcd);
    p.drawRoundedRect(box, 4, 4);
    // Every digit cell is drawn as an 8 in the ghost colour for both lit and unlit segments, so
    // all seven segments show dimly in every cell.
    for (const SkinRect& cell : MainLayout::ImageData)
        DrawSegmentDigit(p, toRect(cell), 8, Palette::LcdGhost, Palette::LcdGhost);
    for (const SkinRect& cell : MainLayout::ImageData1)
        DrawSegmentDigit(p, toRect(cell), 8, Palette::LcdGhost, Palette::LcdGhost);
    // Colon between minutes and seconds, point before the sixtieths.
    p.fillRect(61, 103, 2, 2, Palette::LcdGlyph);
    p.fillRect(61, 110, 2, 2, Palette::LcdGlyph);
    p.fillRect(90, 114, 2, 2, Palette::LcdGlyph);
    // Unit marks beside the format indicators, and dim lamps where the
    // state indicators show.
    DrawTinyText(p, 114, 126, QStringLiteral("KBPS"), Palette::TextDim);
    DrawTinyText(p, 134, 134, QStringLiteral("HZ"), Palette::TextDim);
    for (const SkinRect& lamp : MainLayout::ImageSmall)
        p.fillRect(toRect(lamp).adjusted(1, 1, -1, -1), Palette::LcdGhost);
    DrawTinyText(p, 14, 84, QStringLiteral("TIME"), Palette::TextDim);
}

void drawSeekTrack(QPainter& p)
{
    const QRect t = toRect(MainLayout::PictureStepLine2);
    p.fillRect(t, Palette::Groove);
    p.fillRect(QRect(t.left(), t.top() + 3, t.width(), 2), Palette::Rim);
}

void drawDial(QPainter& p, bool lit)
{
    const QRectF d = toRect(MainLayout::ImageVolumeButtonB);
    const QPointF c = d.center();
    // The light source is offset up and to the left, with a radius of 34, so the 27 px knob shades
    // towards the lower right.
    QRadialGradient g(c - QPointF(6, 8), 34);
    g.setColorAt(0, Palette::ButtonTop.lighter(120));
    g.setColorAt(1, Palette::Groove);
    p.setPen(QPen(Palette::RimLight, 1));
    p.setBrush(g);
    p.drawEllipse(c, 27, 27);
    // The knob's path: three quarters of a circle from 9 o'clock clockwise
    // to 6 o'clock.
    p.setPen(QPen(Palette::Groove, 4, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // The wide groove-coloured stroke is drawn first, then a thin accent stroke on the same arc,
    // which gives a channel with a bright centre line.
    p.drawArc(QRectF(c.x() - 18, c.y() - 18, 36, 36), 180 * 16, -270 * 16);
    p.setPen(QPen(Palette::AccentDeep, 1.5, Qt::SolidLine, Qt::RoundCap));
    p.drawArc(QRectF(c.x() - 18, c.y() - 18, 36, 36), 180 * 16, -270 * 16);
    DrawTinyText(p, int(c.x()) - 9, int(c.y()) - 2, QStringLiteral("VOL"), Palette::TextDim);
    for (const MainSheet::VolumeLight& light : MainSheet::VolumeLights) {
        // Each lamp takes its position from the light's place and its size from its sprite, so the
        // painted lamp fills exactly the area of the sheet's sprite.
        const QRectF r(light.place.x, light.place.y, light.sprite.w, light.sprite.h);
        p.setPen(Qt::NoPen);
        if (lit) {
            // The lit lamp glows from a white centre through Accent to AccentDeep at 60% of its
            // width. An unlit lamp is plain groove colour.
            QRadialGradient glow(r.center(), r.width() * 0.6);
            glow.setColorAt(0, Qt::white);
            glow.setColorAt(0.45, Palette::Accent);
            glow.setColorAt(1, Palette::AccentDeep);
            p.setBrush(glow);
        } else {
            p.setBrush(Palette::Groove);
        }
        p.drawEllipse(r.adjusted(0.5, 0.5, -0.5, -0.5));
    }
}

// The spectrum display's panel: one flat colour, which the frame pieces
// repeat, so that they join without seams whichever layout is shown.
void drawDisplayPanel(QPainter& p)
{
    const QRect panel = toRect(MainLayout::DisplayPanel);
    // Filling one pixel larger in Rim and then the panel itself leaves a one-pixel rim all round.
    p.fillRect(panel.adjusted(-1, -1, 1, 1), Palette::Rim);
    p.fillRect(panel, Palette::Panel);
}

void drawScrollStrip(QPainter& p, int pressedArrow)
{
    const QRect strip = toRect(MainLayout::PictureScroll);
    p.fillRect(strip, Palette::Groove);
    // The darker inner track is inset 8 px at the sides, 14 px at the top and 9 px at the bottom,
    // between the arrows.
    p.fillRect(strip.adjusted(8, 14, -8, -9), Palette::Rim.darker(140));
    for (int i = 0; i < 2; ++i) {
        // The arrow rectangles are relative to the strip, so they are shifted by the strip's top
        // left into face coordinates.
        const QRectF a = QRectF(toRect(MainLayout::ImageListUpDn[i])).translated(strip.topLeft());
        const bool pressed = pressedArrow == i;
        p.setPen(Qt::NoPen);
        p.setBrush(pressed ? Palette::AccentDeep : Palette::ButtonTop);
        p.drawRoundedRect(a, 2, 2);
        const QPointF m = a.center();
        const qreal dir = i == 0 ? -1 : 1;
        QPolygonF t;
        t << QPointF(m.x() - 3, m.y() - dir * 1.5) << QPointF(m.x() + 3, m.y() - dir * 1.5) << QPointF(m.x(), m.y() + dir * 2);
        p.setBrush(pressed ? Qt::white : Palette::Text);
        p.drawPolygon(t);
    }
}

void drawTitleAndMenus(QPainter& p)
{
    // A 22 px title band that lightens towards the top, followed by a one-pixel dark accent line
    // at y 22.
    QLinearGradient band(0, 0, 0, 22);
    band.setColorAt(0, Palette::TitleBand.lighter(130));
    band.setColorAt(1, Palette::TitleBand);
    p.fillRect(QRect(0, 0, MainLayout::BackgroundWidth, 22), band);
    p.fillRect(QRect(0, 22, MainLayout::BackgroundWidth, 1), Palette::Accent.darker(250));

    // Minimise and close.
    p.setRenderHint(QPainter::Antialiasing, true);
    // ImageWin[1] is minimise and ImageWin[0] is close. The inset leaves one more pixel at the top
    // than at the bottom.
    const QRectF minimise = QRectF(toRect(MainLayout::ImageWin[1])).adjusted(2.5, 3.5, -2.5, -2.5);
    p.setPen(QPen(Palette::Rim, 1));
    p.setBrush(Palette::ButtonBottom);
    p.drawRoundedRect(minimise, 3, 3);
    p.setPen(QPen(Palette::Text, 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(minimise.left() + 3.5, minimise.bottom() - 4), QPointF(minimise.right() - 3.5, minimise.bottom() - 4));
    drawCloseMark(p, MainLayout::ImageWin[0]);

    // Menu words under the transparent menu labels, hot-key letter underlined.
    const QFont font = uiFont(10);
    p.setFont(font);
    const QFontMetrics fm(font);
    for (const MainLayout::MenuLabel& label : MainLayout::LabelMenu) {
        const QString word = QString::fromLatin1(label.word);
        const QRect r(label.x, MainLayout::MenuLabelTop, label.width, MainLayout::MenuLabelHeight);
        // Each word is centred within its label's width, with its baseline 12 px below the label's
        // top.
        const int x = r.left() + (r.width() - fm.horizontalAdvance(word)) / 2;
        const int baseline = r.top() + 12;
        p.setPen(Palette::Text);
        p.drawText(x, baseline, word);
        // The underline is as wide as the first letter and lies 2 px below the baseline.
        p.fillRect(QRect(x, baseline + 2, fm.horizontalAdvance(word.left(1)), 1), Palette::Accent);
    }
    // A separator at y 41 with 6 px margins on both sides.
    p.fillRect(QRect(6, 41, MainLayout::BackgroundWidth - 12, 1), Palette::Rim.darker(130));
}

}

QImage RenderFace(const FaceLooks& looks)
{
    // An opaque format: the face has no transparency, and the background fill covers every pixel.
    QImage face(MainLayout::BackgroundWidth, MainLayout::BackgroundHeight, QImage::Format_RGB32);
    QPainter p(&face);
    QLinearGradient base(0, 0, 0, face.height());
    base.setColorAt(0, Palette::FaceTop);
    base.setColorAt(1, Palette::FaceBottom);
    p.fillRect(face.rect(), base);
    p.setPen(Palette::FaceEdge);
    // The rectangle is shrunk by one pixel so the 1 px frame lands on the image's last row and
    // column.
    p.drawRect(face.rect().adjusted(0, 0, -1, -1));

    drawTitleAndMenus(p);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);

    // Only the tool-bar image named by toolBar gets toolFrame as its phase. All the others get -1,
    // the plain look.
    for (int i = 0; i < 5; ++i)
        drawToolButton(p, i, looks.toolBar == i ? looks.toolFrame : -1);

    p.setRenderHint(QPainter::Antialiasing, false);
    drawLcd(p);
    drawDisplayPanel(p);
    drawSeekTrack(p);
    p.setRenderHint(QPainter::Antialiasing, true);

    for (int i = 0; i < 3; ++i)
        drawPlayModeButton(p, i, looks.playMode == i);
    for (int i = 0; i < 6; ++i) {
        // If one index appears in several fields, pressed wins over hover, and hover wins over
        // disabled.
        const Look look = looks.playPressed == i    ? Look::Pressed
                        : looks.playHover == i    ? Look::Hover
                        : looks.playDisabled == i ? Look::Disabled
                                                  : Look::Plain;
        drawTransportButton(p, i, look);
    }
    drawDial(p, looks.lightsLit);
    drawSwitch(p, looks.switchHover);

    // The playlist well; the list control covers most of it.
    const QRect list = toRect(MainLayout::ListViewPlaylist);
    p.setRenderHint(QPainter::Antialiasing, false);
    // The Rim fill starts one pixel left of the list and at y 244. The Groove fill over the list
    // then leaves the rim visible only at its left and above it.
    p.fillRect(QRect(list.left() - 1, 244, list.width() + 1, list.bottom() - 243), Palette::Rim);
    p.fillRect(list, Palette::Groove);
    // Without the strip, its area is only filled with groove colour, so the background lies flat
    // under the separate control.
    if (looks.scrollStrip)
        drawScrollStrip(p, looks.arrowPressed);
    else
        p.fillRect(toRect(MainLayout::PictureScroll), Palette::Groove);
    p.setRenderHint(QPainter::Antialiasing, true);

    for (int i = 0; i < 6; ++i) {
        // Pressed takes precedence over hover when both name the same button.
        const Look look = looks.listPressed == i ? Look::Pressed : looks.listHover == i ? Look::Hover : Look::Plain;
        drawListButton(p, i, look);
    }
    const QRect sum = toRect(MainLayout::PictureSelToal);
    p.setRenderHint(QPainter::Antialiasing, false);
    // The selection summary box gets a one-pixel rim round an LCD-coloured fill.
    p.fillRect(sum.adjusted(-1, -1, 1, 1), Palette::Rim);
    p.fillRect(sum, Palette::Lcd);
    return face;
}
