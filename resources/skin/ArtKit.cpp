#include "ArtKit.h"

#include "Palette.h"

#include <QLinearGradient>

QFont uiFont(int pixels, bool bold)
{
    QFont f(QStringLiteral("Verdana"));
    f.setStyleHint(QFont::SansSerif);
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

void fillButtonBody(QPainter& p, const QRectF& r, qreal radius, Look look)
{
    QLinearGradient g(r.topLeft(), r.bottomLeft());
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
