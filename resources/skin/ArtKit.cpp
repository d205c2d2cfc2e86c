/*
 * Shared drawing helpers for the skin's pictures: a pixel-sized UI font, the colour an icon takes
 * in each look, the face's vertical gradient, a rounded button body whose gradient and rim follow
 * a Look, and a folder button built on that body. Each helper draws straight onto the caller's
 * QPainter and leaves its pen and brush changed, so callers set their own before drawing anything
 * further.
 */
#include "ArtKit.h"

#include "Palette.h"

#include <QLinearGradient>
#include <QPainterPath>

QFont uiFont(int pixels, bool bold)
{
    QFont f(QStringLiteral("Verdana"));
    f.setStyleHint(QFont::SansSerif);
    // Verdana comes first and DejaVu Sans is used where Verdana is missing. The size is set in
    // pixels, so the art does not change with the screen's DPI.
    f.setFamilies({QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans")});
    f.setPixelSize(pixels);
    f.setBold(bold);
    f.setHintingPreference(QFont::PreferFullHinting);
    return f;
}

QColor iconColor(Look look)
{
    switch (look) {
    case Look::Hover: return Qt::white;
    case Look::Pressed: return Palette::Accent;
    case Look::Disabled: return Palette::Rim;
    default: return Palette::Text;
    }
}

void drawFaceGround(QPainter& p, int width, int height)
{
    QLinearGradient g(0, 0, 0, height);
    g.setColorAt(0, Palette::FaceTop);
    g.setColorAt(1, Palette::FaceBottom);
    p.fillRect(0, 0, width, height, g);
}

void fillButtonBody(QPainter& p, const QRectF& r, qreal radius, Look look)
{
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    // Pressed swaps the gradient's ends and darkens them, so the body looks sunk in.
    if (look == Look::Pressed) {
        g.setColorAt(0, Palette::ButtonBottom.darker(130));
        g.setColorAt(1, Palette::ButtonTop.darker(110));
    } else {
        g.setColorAt(0, look == Look::Hover ? Palette::ButtonTop.lighter(125) : Palette::ButtonTop);
        g.setColorAt(1, Palette::ButtonBottom);
    }
    p.setPen(QPen(look == Look::Plain ? Palette::Rim : Palette::Accent, 1));
    p.setBrush(g);
    p.drawRoundedRect(r, radius, radius);
}

void drawFolderButton(QPainter& p, const SkinRect& place, bool hover)
{
    const QRectF r = QRectF(toRect(place)).adjusted(0.5, 0.5, -0.5, -0.5);
    fillButtonBody(p, r, 3, hover ? Look::Hover : Look::Plain);
    // A folder.
    const QColor ink = hover ? Palette::Accent : Palette::Text;
    QPainterPath folder;
    const qreal x = r.left() + 4, y = r.top() + 6;
    folder.moveTo(x, y + 10);
    folder.lineTo(x, y);
    folder.lineTo(x + 5, y);
    folder.lineTo(x + 7, y + 2);
    folder.lineTo(x + 13, y + 2);
    folder.lineTo(x + 13, y + 10);
    folder.closeSubpath();
    p.setPen(QPen(ink, 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(folder);
}
