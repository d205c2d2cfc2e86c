/*
 * Converts between twips and pixels at a fixed 15 per pixel, and reports the primary screen's
 * size.
 */
#include "platform/ui/Twips.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

int TwipsToPixelsX(double twips)
{
    // nearbyint in the default rounding mode rounds halves to even: 112.5 twips is 7.5 px and
    // becomes 8, while 97.5 twips is 6.5 px and becomes 6.
    return int(std::nearbyint(twips / TwipsPerPixelX));
}

int TwipsToPixelsY(double twips)
{
    return int(std::nearbyint(twips / TwipsPerPixelY));
}

QSize ScreenSizePixels()
{
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        return screen->geometry().size();
    return QSize(640, 480);
}
