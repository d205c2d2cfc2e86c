// The main window's volume dial: the knob dragged along it, the four level
// lights that also act as presets, and the volume handed to the player. The
// geometry is VolumeKnob's; the volume is only ever set, never read back.

#include "app/frmMain.h"

#include "common/skin/MainLayout.h"
#include "common/skin/MainSheet.h"
#include "common/skin/SkinPicture.h"
#include "platform/devices/AudioPlayer2.h"

#include <QPixmap>

void frmMain::buildVolumeDial()
{
    const SkinRect& dial = MainLayout::ImageVolumeButtonB;
    ImageVolumeButtonB = new ImageControl(this);
    ImageVolumeButtonB->setObjectName(QStringLiteral("ImageVolumeButtonB"));
    ImageVolumeButtonB->setGeometry(dial.x, dial.y, dial.w, dial.h);
    ImageVolumeButtonA = new ImageControl(this);
    ImageVolumeButtonA->setObjectName(QStringLiteral("ImageVolumeButtonA"));
    ImageVolumeButtonA->resize(MainLayout::VolumeKnobSize, MainLayout::VolumeKnobSize);
    ImageVolumeButtonA->setPicture(SkinPicture(QStringLiteral("volume-knob")));

    // Pointer positions reach the dial's routine in twips of the dial.
    auto twips = [](QPointF pixels) { return pixels * 15.0; };
    auto state = [](Qt::MouseButtons buttons) { return static_cast<int16_t>(buttons == Qt::LeftButton ? 1 : 0); };
    connect(ImageVolumeButtonB, &ImageControl::mouseDown, this, [this, twips, state](Qt::MouseButton b, QPointF pos) {
        const QPointF t = twips(pos);
        MoveValumeButton(state(b), t.x(), t.y());
    });
    connect(ImageVolumeButtonB, &ImageControl::mouseMove, this,
            [this, twips, state](Qt::MouseButtons b, QPointF pos) {
                const QPointF t = twips(pos);
                MoveValumeButton(state(b), t.x(), t.y());
            });
    // A drag that starts on the knob works as one on the dial.
    connect(ImageVolumeButtonA, &ImageControl::mouseMove, this, [this, twips, state](Qt::MouseButtons b, QPointF pos) {
        if (state(b) != 1)
            return;
        const QPointF t = twips(pos + QPointF(ImageVolumeButtonA->pos() - ImageVolumeButtonB->pos()));
        MoveValumeButton(1, t.x(), t.y());
    });

    for (int i = 0; i < 4; ++i) {
        auto* light = new ImageControl(this);
        light->setObjectName(QStringLiteral("ImageVol(%1)").arg(i));
        const MainSheet::VolumeLight& look = MainSheet::VolumeLights[i];
        light->setGeometry(look.place.x, look.place.y, look.sprite.w, look.sprite.h);
        connect(light, &ImageControl::clicked, this, [this, i] { ImageVol_Click(i); });
        ImageVol[static_cast<size_t>(i)] = light;
    }
    ImageVolumeButtonA->raise();
}

void frmMain::MoveValumeButton(int16_t Button, double X, double Y)
{
    const std::optional<KnobMove> move = volumeKnob_.Press(Button, static_cast<float>(X), static_cast<float>(Y));
    if (!move)
        return;
    ImageVolumeButtonA->move(move->left, move->top);
    SetValData(move->volume);
}

void frmMain::SetValData(int32_t devVolumeData)
{
    for (int i = 0; i < 4; ++i) {
        ImageControl* light = ImageVol[static_cast<size_t>(i)];
        const MainSheet::VolumeLight& look = MainSheet::VolumeLights[i];
        light->clearPicture();
        light->resize(look.sprite.w, look.sprite.h);
        if (devVolumeData > VolumeLightThresholds[static_cast<size_t>(i)])
            GetImageClip(look.sprite.x, look.sprite.y, light, look.place.x, look.place.y);
    }
    if (AudioPlayer)
        AudioPlayer->SetVolume(PlayerVolumeFor(devVolumeData));
}

void frmMain::ImageVol_Click(int Index)
{
    if (Index < 0 || Index >= int(VolumePresets.size()))
        return;
    // The remembered knob place stays that of the last drag.
    const VolumePreset& preset = VolumePresets[static_cast<size_t>(Index)];
    ImageVolumeButtonA->move(preset.left, preset.top);
    SetValData(preset.volume);
}
