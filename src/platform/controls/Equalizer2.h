#pragma once
// The twelve-band equalizer panel: one vertical slider per band, -12 dB at the
// bottom, +12 dB at the top, 0 flat (the bands of EqualizerBands.h).
//
// InitValue is the sliders' resolution: the number of steps between flat and
// full boost (and between flat and full cut), so each step is 12 / InitValue
// dB. It changes no band value.
//
// BandChange(band 1..12) is raised through the event loop when the user moves
// a band and also when the program sets one, so that whoever follows the panel
// always has its values; several changes of a band before the event loop
// runs give one event. BandsChange follows once after the BandChange events
// of one such delivery, for whoever takes all twelve at once.

#include "platform/devices/EqualizerBands.h"

#include <QWidget>

#include <array>

class QLabel;
class QSlider;

class Equalizer2 : public QWidget {
    Q_OBJECT
public:
    explicit Equalizer2(QWidget* parent = nullptr);

    // band 1 .. 12; values are clamped to -12 .. +12 dB.
    float Band(int band) const;
    void SetBand(int band, float gainDb);

    float Band1() const { return Band(1); }
    float Band2() const { return Band(2); }
    float Band3() const { return Band(3); }
    float Band4() const { return Band(4); }
    float Band5() const { return Band(5); }
    float Band6() const { return Band(6); }
    float Band7() const { return Band(7); }
    float Band8() const { return Band(8); }
    float Band9() const { return Band(9); }
    float Band10() const { return Band(10); }
    float Band11() const { return Band(11); }
    float Band12() const { return Band(12); }
    void SetBand1(float v) { SetBand(1, v); }
    void SetBand2(float v) { SetBand(2, v); }
    void SetBand3(float v) { SetBand(3, v); }
    void SetBand4(float v) { SetBand(4, v); }
    void SetBand5(float v) { SetBand(5, v); }
    void SetBand6(float v) { SetBand(6, v); }
    void SetBand7(float v) { SetBand(7, v); }
    void SetBand8(float v) { SetBand(8, v); }
    void SetBand9(float v) { SetBand(9, v); }
    void SetBand10(float v) { SetBand(10, v); }
    void SetBand11(float v) { SetBand(11, v); }
    void SetBand12(float v) { SetBand(12, v); }

    int InitValue() const { return steps_; }
    void SetInitValue(int steps);  // clamped to 1 .. 1200

    // The slider of a band, for tests that move it as a user would.
    QSlider* Slider(int band) const;

    // Showing the panel the first time also sizes its band labels.
    void setVisible(bool visible) override;

signals:
    void BandChange(int band);
    void BandsChange();

private:
    void fitLabels();
    void onSliderMoved(int index, int position);
    void showBand(int index);
    void postChange(int index);

    std::array<float, EqualizerBands::Count> bands_{};
    std::array<QSlider*, EqualizerBands::Count> sliders_{};
    std::array<QLabel*, EqualizerBands::Count> labels_{};
    bool labelsFitted_ = false;
    std::array<bool, EqualizerBands::Count> pending_{};
    bool deliveryPosted_ = false;
    int steps_ = 30;
};
