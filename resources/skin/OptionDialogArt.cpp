/*
 * Renders one picture for each entry of OptionDialogLayout::ButtonWords. Each is a transparent
 * ButtonWidth x ButtonHeight image with a plain button body and its word centred on it, stored
 * under the file name at the same index of ButtonPictures.
 */
#include "OptionDialogArt.h"

#include "ArtKit.h"
#include "Palette.h"
#include "common/skin/OptionDialogLayout.h"

#include <QPainter>

namespace L = OptionDialogLayout;

QMap<QString, QImage> RenderOptionDialogPictures()
{
    QMap<QString, QImage> pictures;
    // ButtonPictures needs at least as many entries as ButtonWords. A repeated file name keeps
    // only the last picture.
    for (std::size_t i = 0; i < L::ButtonWords.size(); ++i) {
        QImage image(L::ButtonWidth, L::ButtonHeight, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        // The half-pixel inset keeps the body's one-pixel outline on whole pixels inside the
        // image.
        const QRectF body(0.5, 0.5, L::ButtonWidth - 1, L::ButtonHeight - 1);
        fillButtonBody(p, body, 4, Look::Plain);
        p.setPen(Palette::Text);
        p.setFont(uiFont(12, true));
        p.drawText(body, Qt::AlignCenter, QString::fromLatin1(L::ButtonWords[i]));
        pictures[QString::fromLatin1(L::ButtonPictures[i])] = image;
    }
    return pictures;
}
