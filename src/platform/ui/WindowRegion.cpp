#include "platform/ui/WindowRegion.h"

#include <QPainterPath>
#include <QRegion>
#include <QWidget>

void SetRoundedRegion(QWidget* window, int width, int height, int ellipseWidth, int ellipseHeight)
{
    if (!window || width <= 0 || height <= 0)
        return;
    QPainterPath path;
    // The corner ellipse is given whole; Qt takes its radii.
    path.addRoundedRect(QRectF(0, 0, width, height), ellipseWidth / 2.0, ellipseHeight / 2.0);
    window->setMask(QRegion(path.toFillPolygon().toPolygon(), Qt::WindingFill));
}
