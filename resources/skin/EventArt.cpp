/*
 * Draws the events panel's icon strip: each icon has its own drawing function that paints into a
 * square of side S with its origin at the top left. RenderEventIcons lays them into one
 * transparent image, placing each at the rectangle EventsSheet::Icon gives for its kind. Kinds
 * count from 1, so the order of the function table (step, setting, error, info, cancel) must match
 * the sheet's kind numbers.
 */
#include "EventArt.h"

#include "Palette.h"
#include "common/skin/EventsSheet.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

constexpr double S = EventsSheet::IconSize;

// The 1-pixel pen is centred on a circle inset by half a pixel, so the outline stays inside the S
// x S cell. The outline is the fill colour darkened to two thirds of its brightness.
void disc(QPainter& p, const QColor& color)
{
    p.setPen(QPen(color.darker(150), 1));
    p.setBrush(color);
    p.drawEllipse(QRectF(0.5, 0.5, S - 1, S - 1));
}

void step(QPainter& p)
{
    QPainterPath arrow;
    arrow.moveTo(3, 1.5);
    arrow.lineTo(S - 2, S / 2);
    arrow.lineTo(3, S - 1.5);
    arrow.closeSubpath();
    p.setPen(QPen(Palette::AccentDeep, 1));
    p.setBrush(Palette::Accent);
    p.drawPath(arrow);
}

void setting(QPainter& p)
{
    // A cog: eight teeth round a ring.
    const QPointF c(S / 2, S / 2);
    p.setPen(Qt::NoPen);
    p.setBrush(Palette::LedAmber);
    for (int i = 0; i < 8; ++i) {
        p.save();
        p.translate(c);
        p.rotate(i * 45.0);
        // Each tooth is a 2.4 x 3 bar that starts 0.3 inside the cell's top edge and is rotated
        // about the centre in 45-degree steps, so eight of them go once round. save/restore undoes
        // each rotation before the next tooth.
        p.drawRect(QRectF(-1.2, -S / 2 + 0.3, 2.4, 3));
        p.restore();
    }
    // The ring is drawn after the teeth so it covers their inner ends, and the panel-coloured hole
    // is drawn last.
    p.drawEllipse(c, S / 2 - 2, S / 2 - 2);
    p.setBrush(Palette::Panel);
    p.drawEllipse(c, 1.6, 1.6);
}

void error(QPainter& p)
{
    disc(p, Palette::LedRed);
    p.setPen(QPen(Qt::white, 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(3.8, 3.8), QPointF(S - 3.8, S - 3.8));
    p.drawLine(QPointF(S - 3.8, 3.8), QPointF(3.8, S - 3.8));
}

void info(QPainter& p)
{
    disc(p, Palette::AccentDeep.lighter(130));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(S / 2, 3.3), 1, 1);
    p.drawRect(QRectF(S / 2 - 0.9, 5, 1.8, 4.5));
}

void cancel(QPainter& p)
{
    p.setPen(QPen(Palette::RimLight, 1));
    p.setBrush(Palette::TextDim);
    p.drawRoundedRect(QRectF(2.5, 2.5, S - 5, S - 5), 1.5, 1.5);
}

}

QImage RenderEventIcons()
{
    QImage strip(EventsSheet::Width, EventsSheet::Height, QImage::Format_ARGB32_Premultiplied);
    strip.fill(Qt::transparent);
    // Indexed by kind - 1, because kinds start at 1.
    void (*const draw[EventsSheet::IconCount])(QPainter&) = {step, setting, error, info, cancel};
    for (int kind = 1; kind <= EventsSheet::IconCount; ++kind) {
        const SkinRect r = EventsSheet::Icon(kind);
        // A fresh painter for each icon, so every icon's translation and clip start from the
        // strip's origin rather than adding up. The clip keeps an icon that overflows its cell out
        // of its neighbours.
        QPainter p(&strip);
        p.setRenderHint(QPainter::Antialiasing);
        p.translate(r.x, r.y);
        p.setClipRect(QRectF(0, 0, r.w, r.h));
        draw[kind - 1](p);
    }
    return strip;
}
