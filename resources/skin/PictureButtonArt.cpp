/*
 * Draws the shared word button face and close mark, and lays every word in every look onto one
 * transparent sheet. RenderPictureButtonPictures walks the grid cell by cell, asks
 * PictureButtonSheet for each cell's rectangle, then adds the close mark at its fixed place.
 */
#include "PictureButtonArt.h"

#include "Palette.h"
#include "common/skin/PictureButtonSheet.h"

#include <QPainter>

namespace S = PictureButtonSheet;

void drawWordFace(QPainter& p, const QRectF& r, const QString& word, Look look, int pixels)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // The body is inset half a pixel for a crisp rim. A disabled button keeps the plain body and
    // differs only by dim text; a pressed one shifts its word one pixel down and right.
    fillButtonBody(p, r.adjusted(0.5, 0.5, -0.5, -0.5), 4, look == Look::Disabled ? Look::Plain : look);
    p.setFont(uiFont(pixels, true));
    p.setPen(look == Look::Disabled ? Palette::TextDim : look == Look::Hover ? QColor(Qt::white) : Palette::Text);
    p.drawText(r.translated(look == Look::Pressed ? 1 : 0, look == Look::Pressed ? 1 : 0), Qt::AlignCenter, word);
    p.restore();
}

void drawCloseMark(QPainter& p, const SkinRect& place)
{
    const SkinRect mark = S::CloseMarkIn(place);
    p.save();
    // Opaque and square, so that the mark is the same pixels on any ground.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(toRect(mark), Palette::ButtonBottom);
    p.setPen(Palette::Rim);
    // The width and height are one less because a one pixel outline is drawn one pixel wider and
    // taller than its rectangle.
    p.drawRect(QRect(mark.x, mark.y, mark.w - 1, mark.h - 1));
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(Palette::Text, 1.6, Qt::SolidLine, Qt::RoundCap));
    const QRectF cross = QRectF(toRect(mark)).adjusted(4, 4, -4, -4);
    p.drawLine(cross.topLeft(), cross.bottomRight());
    p.drawLine(cross.topRight(), cross.bottomLeft());
    p.restore();
}

QMap<QString, QImage> RenderPictureButtonPictures()
{
    QImage sheet(S::Width, S::Height, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(Qt::transparent);
    QPainter p(&sheet);
    const Look looks[S::LookCount] = {Look::Plain, Look::Hover, Look::Pressed, Look::Disabled};
    for (int word = 0; word < S::WordCount; ++word)
        for (int look = 0; look < S::LookCount; ++look)
            drawWordFace(p, QRectF(toRect(S::Face(word, look))), QString::fromLatin1(S::Words[word]), looks[look]);
    drawCloseMark(p, S::CloseMark);
    // The painter is ended before the sheet is returned, so all drawing has reached the image.
    p.end();
    return {{QStringLiteral("picture-buttons.png"), sheet}};
}
