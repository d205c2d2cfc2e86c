/*
 * Draws the program icon on a 64-unit grid that the painter scales to the requested size, and the
 * wave inside it as a polyline. Its point count follows the painter's horizontal scale, so large
 * renderings stay smooth and small ones do not waste points.
 */
#include "IconArt.h"

#include "Palette.h"

#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>

namespace {

// The icon is drawn on a grid of this many units; the painter scales it.
constexpr qreal kGrid = 64;

}

void DrawSoundWave(QPainter& p, const QRectF& box, const QColor& color, qreal phase, qreal penWidth)
{
    // m11 is the painter's horizontal scale, clamped to at least 1. For example, a 40-unit box at
    // scale 4 gives 160 segments.
    const qreal scale = std::max<qreal>(1, p.transform().m11());
    const int points = int(box.width() * scale);
    QPainterPath wave;
    for (int i = 0; i <= points; ++i) {
        const qreal t = qreal(i) / points;
        // The envelope is 0 at both ends and 1 in the middle, so the wave starts and ends on the
        // centre line.
        const qreal envelope = std::sin(t * M_PI);
        const qreal y = box.center().y()
                        + envelope * box.height() * 0.45 * std::sin(t * 26 + phase) * std::cos(t * 7);
        const qreal x = box.left() + t * box.width();
        if (i == 0)
            wave.moveTo(x, y);
        else
            wave.lineTo(x, y);
    }
    p.setPen(QPen(color, penWidth));
    p.setBrush(Qt::NoBrush);
    p.drawPath(wave);
}

void DrawProgramIcon(QPainter& p, qreal size)
{
    // save/restore returns the caller's transform and render hints after drawing.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const qreal scale = size / kGrid;
    p.scale(scale, scale);
    // A line never thinner than one pixel of the target.
    const auto width = [scale](qreal units) { return std::max(units, 1.0 / scale); };
    QRadialGradient g(QPointF(24, 20), 44);
    g.setColorAt(0, Palette::ButtonTop.lighter(140));
    g.setColorAt(1, Palette::FaceBottom);
    p.setPen(QPen(Palette::Accent, width(2.5)));
    p.setBrush(g);
    p.drawEllipse(QRectF(3, 3, 58, 58));
    DrawSoundWave(p, QRectF(12, 18, 40, 28), Palette::Accent, 0.6, width(1.6));
    p.restore();
}
