/*
 * Builds one vertical slider per band with its frequency label beneath it, and keeps the band
 * gains in dB in bands_ while the sliders only show them, scaled by steps_. A slider move and
 * SetBand both write bands_ and then call postChange, which marks the band pending and posts at
 * most one delivery at a time; that delivery emits BandChange for each pending band and then
 * BandsChange. showBand moves a slider under a QSignalBlocker, so showing a value never loops back
 * through onSliderMoved.
 */
#include "platform/controls/Equalizer2.h"

#include "platform/jobs/PostToOwner.h"

#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>

#include <algorithm>
#include <cmath>

namespace {
QString FrequencyLabel(double hz)
{
    // 1500 Hz gives "1.5k" and 16000 Hz gives "16k" (no decimal from 10 kHz up); below 1 kHz the
    // value is rounded to whole hertz, so 62.5 gives "63".
    if (hz >= 1000.0)
        return QString::number(hz / 1000.0, 'f', hz >= 10000.0 ? 0 : 1) + QLatin1Char('k');
    return QString::number(std::lround(hz));
}
}

Equalizer2::Equalizer2(QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(1);
    for (int i = 0; i < EqualizerBands::Count; ++i) {
        auto* slider = new QSlider(Qt::Vertical, this);
        slider->setObjectName(QStringLiteral("Band%1").arg(i + 1));
        // The lambda captures the column index, so each slider reports its own band.
        connect(slider, &QSlider::valueChanged, this, [this, i](int position) { onSliderMoved(i, position); });
        sliders_[i] = slider;
        auto* label = new QLabel(FrequencyLabel(EqualizerBands::CentreHz[i]), this);
        label->setAlignment(Qt::AlignHCenter);
        QFont small = label->font();
        small.setPixelSize(9);
        label->setFont(small);
        layout->addWidget(slider, 0, i, Qt::AlignHCenter);
        layout->addWidget(label, 1, i);
        // Equal columns, so the twelve spread over the panel's width.
        layout->setColumnStretch(i, 1);
        labels_[i] = label;
        showBand(i);
    }
    // Sets every slider's range from the default steps and shows each band again, because the
    // showBand above ran against the slider's default range.
    SetInitValue(steps_);
}

// Every label keeps its whole text. The labels are measured when the panel
// is about to show (a panel shown with its window is shown through here too),
// not when it is built: one that starts hidden, as the main window's does,
// then loads no font for them before the window first paints.
void Equalizer2::fitLabels()
{
    // Widths are set only on the first show; later shows change nothing.
    if (labelsFitted_)
        return;
    labelsFitted_ = true;
    for (QLabel* label : labels_)
        label->setMinimumWidth(label->sizeHint().width());
}

void Equalizer2::setVisible(bool visible)
{
    if (visible)
        fitLabels();
    QWidget::setVisible(visible);
}

float Equalizer2::Band(int band) const
{
    // A band outside 1..Count reads as 0 dB, flat.
    if (band < 1 || band > EqualizerBands::Count)
        return 0.0f;
    return bands_[band - 1];
}

void Equalizer2::SetBand(int band, float gainDb)
{
    if (band < 1 || band > EqualizerBands::Count)
        return;
    bands_[band - 1] = EqualizerBands::ClampGain(gainDb);
    // The slider is updated before the change is posted, so it already shows the clamped value.
    showBand(band - 1);
    postChange(band - 1);
}

void Equalizer2::SetInitValue(int steps)
{
    // The lower bound of 1 keeps onSliderMoved from dividing by zero; the default of 30 gives a
    // page step of 7.
    steps_ = std::clamp(steps, 1, 1200);
    for (int i = 0; i < EqualizerBands::Count; ++i) {
        // setRange can clamp the slider's value and emit valueChanged, which without the blocker
        // would rewrite bands_ through onSliderMoved.
        QSignalBlocker block(sliders_[i]);
        sliders_[i]->setRange(-steps_, steps_);
        sliders_[i]->setPageStep(std::max(1, steps_ / 4));
        showBand(i);
    }
}

QSlider* Equalizer2::Slider(int band) const
{
    return band >= 1 && band <= EqualizerBands::Count ? sliders_[band - 1] : nullptr;
}

void Equalizer2::onSliderMoved(int index, int position)
{
    // With MaxGainDb of 12 and 30 steps, position 15 gives 15 * 12 / 30 = 6 dB; the clamp keeps
    // the result inside the gain range.
    bands_[index] = EqualizerBands::ClampGain(position * EqualizerBands::MaxGainDb / steps_);
    postChange(index);
}

void Equalizer2::showBand(int index)
{
    QSignalBlocker block(sliders_[index]);
    // 6 dB at 30 steps gives position 15; at 4 steps it gives 6 / 12 * 4 = 2.
    sliders_[index]->setValue(static_cast<int>(std::nearbyint(bands_[index] / EqualizerBands::MaxGainDb * steps_)));
}

void Equalizer2::postChange(int index)
{
    pending_[index] = true;
    // A delivery is already posted, and it reads pending_ only when it runs, so this band goes out
    // with it.
    if (deliveryPosted_)
        return;
    deliveryPosted_ = true;
    PostToOwner(this, [this] {
        // The flag is cleared before any signal, so a change made from a handler posts a fresh
        // delivery instead of being dropped.
        deliveryPosted_ = false;
        for (int i = 0; i < EqualizerBands::Count; ++i) {
            if (!pending_[i])
                continue;
            pending_[i] = false;
            emit BandChange(i + 1);
        }
        emit BandsChange();
    });
}
