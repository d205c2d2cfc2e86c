/*
 * Paints the main window's stand-alone pictures and returns them keyed by file name. Each small
 * helper opens a QPainter on a fresh image from blank(), draws one shape and returns the image.
 * RenderPictures combines these helpers with the face renderer and the program icon drawer, and
 * cuts the scroll strip and sum box out of a whole face. splash() reuses icon() and the sound wave
 * drawer on a fixed 443 by 278 canvas.
 */
#include "PictureArt.h"

#include "ArtKit.h"
#include "FaceArt.h"
#include "IconArt.h"
#include "Palette.h"
#include "common/skin/MainLayout.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

namespace {

// Every picture here starts as premultiplied ARGB filled with fill (transparent unless a colour is
// given), so only what is painted afterwards shows.
QImage blank(int w, int h, const QColor& fill = Qt::transparent)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(fill);
    return image;
}

QImage lamp(int size, const QColor& color)
{
    // The lamp sits on the read-out colour rather than on transparency, so its antialiased rim
    // blends into that ground. The highlight's centre is 40% in from the top left and its radius
    // is 60% of size: for an 8 pixel lamp that is (3.2, 3.2) and 4.8.
    QImage image = blank(size, size, Palette::Lcd);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient g(QPointF(size * 0.4, size * 0.4), size * 0.6);
    g.setColorAt(0, color.lighter(160));
    g.setColorAt(1, color.darker(130));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(QRectF(0.5, 0.5, size - 1, size - 1));
    return image;
}

QImage pill(int w, int h, const QColor& top, const QColor& bottom)
{
    QImage image = blank(w, h);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    // A corner radius of half the height makes both ends full semicircles.
    p.drawRoundedRect(QRectF(0, 0, w, h), h / 2.0, h / 2.0);
    return image;
}

QImage positionLine(bool played)
{
    const SkinRect& r = MainLayout::PictureStepLine2;
    QImage image = blank(r.w, r.h, Palette::Groove);
    QPainter p(&image);
    // Both bars are centred on row 4: the played bar covers rows 2 to 5 and the track line covers
    // rows 3 and 4.
    if (played) {
        QLinearGradient g(0, 0, r.w, 0);
        g.setColorAt(0, Palette::AccentDeep);
        g.setColorAt(1, Palette::Accent);
        p.fillRect(QRect(0, 2, r.w, 4), g);
    } else {
        p.fillRect(QRect(0, 3, r.w, 2), Palette::Rim);
    }
    return image;
}

QImage thumb()
{
    const SkinRect& r = MainLayout::PictureListBut;
    QImage image = blank(r.w, r.h, Palette::Groove);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, r.w, 0);
    g.setColorAt(0, Palette::RimLight);
    g.setColorAt(1, Palette::ButtonBottom);
    p.setPen(QPen(Palette::Accent.darker(150), 1));
    p.setBrush(g);
    p.drawRoundedRect(QRectF(0.5, 0.5, r.w - 1, r.h - 1), 2, 2);
    p.setPen(Palette::Groove);
    for (int y = r.h / 2 - 3; y <= r.h / 2 + 3; y += 3)
        p.drawLine(3, y, r.w - 4, y);
    return image;
}

QImage icon()
{
    QImage image = blank(64, 64);
    QPainter p(&image);
    DrawProgramIcon(p, 64);
    return image;
}

QImage splash()
{
    QImage image = blank(443, 278, Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QLinearGradient ground(0, 0, 0, 278);
    ground.setColorAt(0, QColor(0xf4, 0xf8, 0xfc));
    ground.setColorAt(1, QColor(0xd6, 0xe3, 0xef));
    p.fillRect(image.rect(), ground);

    // The mark: the program icon, large.
    p.drawImage(QRectF(34, 26, 84, 84), icon());

    QFont word(QStringLiteral("Verdana"));
    word.setFamilies({QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans")});
    word.setPixelSize(40);
    word.setBold(true);
    p.setFont(word);
    p.setPen(Palette::SplashInk);
    // Drawing text at a point puts the text's baseline there, not its top.
    p.drawText(QPointF(136, 70), QStringLiteral("Tunemill"));
    word.setPixelSize(13);
    word.setBold(false);
    p.setFont(word);
    p.setPen(Palette::SplashInk.lighter(160));
    p.drawText(QPointF(138, 108), QStringLiteral("Audio workbench  \u00b7  V5.3"));

    // A band of sound across the middle, the window's dark face below it.
    QLinearGradient band(0, 128, 0, 238);
    // The gradient spans rows 128 to 238, the same rows the band fill covers, so it ends exactly
    // at the band's edges.
    band.setColorAt(0, Palette::FaceTop);
    band.setColorAt(1, Palette::FaceBottom);
    p.fillRect(QRect(0, 128, 443, 110), band);
    // The deeper wave is drawn first and taller (rows 140 to 226), so the accent wave (148 to 218)
    // lies inside it.
    DrawSoundWave(p, QRectF(20, 140, 403, 86), Palette::AccentDeep, 2.1);
    DrawSoundWave(p, QRectF(20, 148, 403, 70), Palette::Accent, 0.3);
    word.setPixelSize(11);
    p.setFont(word);
    p.setPen(Palette::Text);
    p.drawText(QRectF(20, 128, 403, 110), Qt::AlignRight | Qt::AlignBottom,
               QStringLiteral("play \u00b7 record \u00b7 convert \u00b7 rip \u00b7 burn"));
    p.setPen(QPen(Palette::SplashInk.lighter(200), 1));
    // At y 250.5 a one pixel pen covers exactly row 250 instead of spreading over two rows.
    p.drawLine(QPointF(20, 250.5), QPointF(423, 250.5));
    return image;
}

}

QMap<QString, QImage> RenderPictures()
{
    QMap<QString, QImage> pictures;
    // The background is rendered with the scroll strip switched off. The strip and sum box below
    // are instead cut from faces rendered with default looks.
    pictures[QStringLiteral("background.png")] = RenderFace({.scrollStrip = false});
    pictures[QStringLiteral("small-stopped.png")] = lamp(8, Palette::LedRed);
    pictures[QStringLiteral("small-playing.png")] = lamp(8, Palette::LedGreen);
    pictures[QStringLiteral("small-paused.png")] = lamp(8, Palette::LedAmber);
    // The volume knob reuses the lamp drawing, at the layout's knob size and in the accent colour.
    pictures[QStringLiteral("volume-knob.png")] = lamp(MainLayout::VolumeKnobSize, Palette::Accent);
    pictures[QStringLiteral("step-knob.png")] =
        pill(MainLayout::PictureStep.w, MainLayout::PictureStep.h, Palette::RimLight.lighter(150), Palette::ButtonTop);
    pictures[QStringLiteral("step-line-track.png")] = positionLine(false);
    pictures[QStringLiteral("step-line-played.png")] = positionLine(true);
    pictures[QStringLiteral("scroll-strip.png")] = RenderFace().copy(toRect(MainLayout::PictureScroll));
    pictures[QStringLiteral("scroll-thumb.png")] = thumb();
    pictures[QStringLiteral("sum-box.png")] = RenderFace().copy(toRect(MainLayout::PictureSelToal));
    pictures[QStringLiteral("icon.png")] = icon();
    pictures[QStringLiteral("splash.png")] = splash();
    return pictures;
}
