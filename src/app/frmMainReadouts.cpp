// The main window's time read-out in skin digits, the seek knob moved from
// it, and the sample-rate and bit-rate indicators of the playing file.
//
// Each cell is composed off-screen, as a sprite laid over the window's
// background with its mask (background AND mask, then OR glyph), and swapped
// whole into its image control; only when it is to show another picture.

#include "app/frmMain.h"

#include "common/skin/MainLayout.h"
#include "common/skin/MainSheet.h"
#include "platform/audio/AudioFile2.h"
#include "player/FormatIndicators.h"
#include "player/TimeReadout.h"

#include <QImage>
#include <QPainter>
#include <QTimer>

// Creates four large-digit cells, two small-digit cells and two indicators. The indicators stay
// hidden until DispKhz shows them.
void frmMain::buildReadouts()
{
    auto cell = [this](const SkinRect& r, const QString& name) {
        auto* image = new ImageControl(this);
        image->setObjectName(name);
        image->setGeometry(r.x, r.y, r.w, r.h);
        return image;
    };
    for (int i = 0; i < 4; ++i)
        ImageData[static_cast<size_t>(i)] = cell(MainLayout::ImageData[i], QStringLiteral("ImageData(%1)").arg(i));
    for (int i = 0; i < 2; ++i)
        ImageData1[static_cast<size_t>(i)] = cell(MainLayout::ImageData1[i], QStringLiteral("ImageData1(%1)").arg(i));
    Image44100 = cell(MainLayout::Image44100, QStringLiteral("Image44100"));
    Image44100->hide();
    // The bit-rate cell starts with the width of the indicator for an empty format, and DispKhz
    // resizes it for each file.
    const MainSheet::IndicatorCell& fallback = KbpsIndicatorFor(QString());
    ImageKBPS = cell({MainLayout::ImageKBPS.x, MainLayout::ImageKBPS.y, fallback.width, MainLayout::ImageKBPSHeight},
                     QStringLiteral("ImageKBPS"));
    ImageKBPS->hide();
}

// There are two caches. composedCells_ records what each control shows, so a repeated request
// returns without any work. composedPictures_ keeps composed pixmaps keyed by the control's place
// and the clip.
void frmMain::composeCell(ImageControl* target, int cellX, int maskY, int glyphY, int w, int h)
{
    const ComposedCell wanted{cellX, maskY, glyphY, w, h};
    if (const auto shown = composedCells_.constFind(target); shown != composedCells_.cend() && *shown == wanted)
        return;
    // The picture depends on the cell's place too: the background shows through.
    const std::array<int, 7> key{target->x(), target->y(), cellX, maskY, glyphY, w, h};
    QPixmap& picture = composedPictures_[key];
    if (picture.isNull()) {
        PictureClip1.setClip(QRect(cellX, maskY, w, h));
        const QPixmap mask = PictureClip1.Clip();
        PictureClip1.setClip(QRect(cellX, glyphY, w, h));
        const QPixmap glyph = PictureClip1.Clip();
        if (mask.isNull() || glyph.isNull()) {
            // operator[] created an empty entry, which is removed here so a later call tries
            // again.
            composedPictures_.erase(key);
            return;  // the cell keeps what it showed
        }
        const QBrush ground = palette().brush(QPalette::Window);
        QImage composed(w, h, QImage::Format_RGB32);
        QPainter painter(&composed);
        // The window background is tiled from the control's own position, so the pattern lines up
        // with the ground around it.
        painter.drawTiledPixmap(QRect(0, 0, w, h), ground.texture(), target->pos());
        // The mask is ANDed over the ground, then the glyph is ORed in, as the sprite rule
        // describes.
        painter.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
        painter.drawPixmap(0, 0, mask);
        painter.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
        painter.drawPixmap(0, 0, glyph);
        painter.end();
        picture = QPixmap::fromImage(composed);
    }
    target->setPicture(picture);
    composedCells_.insert(target, wanted);
}

void frmMain::DispTimerData(int16_t Index, uint8_t Num)
{
    const MainSheet::DigitSet& set = MainSheet::LargeDigits;
    // An index outside the cells or a digit above 9 is ignored.
    if (Index < 0 || Index >= int16_t(ImageData.size()) || Num > 9)
        return;
    composeCell(ImageData[static_cast<size_t>(Index)], set.cellX(Num), set.maskY, set.glyphY, set.width, set.height);
}

void frmMain::DispTimerData1(int16_t Index, uint8_t Num)
{
    const MainSheet::DigitSet& set = MainSheet::SmallDigits;
    if (Index < 0 || Index >= int16_t(ImageData1.size()) || Num > 9)
        return;
    composeCell(ImageData1[static_cast<size_t>(Index)], set.cellX(Num), set.maskY, set.glyphY, set.width, set.height);
}

void frmMain::ClearTimer()
{
    for (int16_t i = 0; i < 4; ++i)
        DispTimerData(i, 0);
    DispTimerData1(0, 0);
    DispTimerData1(1, 0);
}

void frmMain::SetTimeDisplay(int32_t sss)
{
    // Nothing changes without a loaded file or with a zero duration, which also keeps the seek bar
    // from being given a zero length.
    if (!AudioFile || AudioFile->Duration() == 0)
        return;
    const TimeDigits digits = TimeDigitsFor(sss);
    DispTimerData1(0, digits.small[0]);
    DispTimerData1(1, digits.small[1]);
    for (int16_t i = 0; i < 4; ++i)
        DispTimerData(i, digits.large[static_cast<size_t>(i)]);
    // The knob's return timer is stopped before the knob is moved, so the timer cannot undo the
    // new position.
    knobHome_->stop();
    seekBar_.ShowPosition(sss, AudioFile->Duration());
    showKnob();
}

void frmMain::DispKhz(bool Ok)
{
    // Both indicators hide when Ok is false or there is no file.
    if (!Ok || !AudioFile) {
        Image44100->hide();
        ImageKBPS->hide();
        return;
    }
    const QString format = AudioFile->FormatString();
    const MainSheet::IndicatorCell& rate = RateIndicatorFor(format);
    composeCell(Image44100, rate.x, MainSheet::IndicatorMaskY, MainSheet::IndicatorGlyphY, Image44100->width(),
                Image44100->height());
    Image44100->show();
    const MainSheet::IndicatorCell& kbps = KbpsIndicatorFor(format);
    // The resize comes before composing, because composeCell takes the size from the control.
    ImageKBPS->resize(kbps.width, MainLayout::ImageKBPSHeight);
    composeCell(ImageKBPS, kbps.x, MainSheet::IndicatorMaskY, MainSheet::IndicatorGlyphY, ImageKBPS->width(),
                ImageKBPS->height());
    ImageKBPS->show();
}
