#pragma once
// The Ogg Vorbis options dialog that the converter and the ripper share
// ("Ogg Vorbis Option"): sampling frequency and channels, then a constant
// nominal bit rate, a variable one between a minimum and a maximum ("VBR
// Enabled") or a quality level ("Quality Enabled", which takes precedence),
// and the Ok, Cancel and Apply picture buttons. Ok closes only after the
// writer took the format.
//
// A tool's dialog derives from it, names the writer that gets the format
// (Target) and may show the format set (FormatApplied); its constructor calls
// LoadOptions with the rate and channels to start from. Every opening starts
// from the loading values: the writer's format is not read back.

#include "common/records/EncoderOptionTables.h"

#include <QDialog>

#include <array>
#include <cstdint>

class AudioFile2;
class QPushButton;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QSlider;

class OggOptionsDialog : public QDialog {
    Q_OBJECT
public:
    // ---- Public state ---------------------------------------------------
    int16_t Bitrate = 128;     // kbit/s
    int16_t MinBitrate = 128;
    int16_t MaxBitrate = 128;
    bool VbrEnabled = false;
    bool QualityEnabled = false;
    int16_t Quality = 300;     // the quality level times 100

    // True when the format was set on the writer; false after "Incorrect
    // format", with the writer as it was.
    bool ApplyOggOptions();

    // ---- Handlers -------------------------------------------------------
    void ImageCMD_Click(int Index);  // 0 Ok, 1 Cancel, 2 Apply
    void chVbr_Click();
    void chQuality_Click();
    void sldrBitrate_Scroll();
    void sldrMinBitrate_Scroll();
    void sldrMaxBitrate_Scroll();
    void sldrQuality_Scroll();

    // ---- Controls -------------------------------------------------------
    QComboBox* cmbFrequency;
    QComboBox* cmbChMode;
    QLabel* lblBitrate;
    QSlider* sldrBitrate;
    QCheckBox* chVbr;
    QCheckBox* chQuality;
    QGroupBox* frmVbr;
    QLabel* lblMinBitrate;
    QSlider* sldrMinBitrate;
    QLabel* lblMaxBitrate;
    QSlider* sldrMaxBitrate;
    QGroupBox* frmQuality;
    QSlider* sldrQuality;
    std::array<QPushButton*, 3> ImageCMD{};

protected:
    explicit OggOptionsDialog(QWidget* owner);

    // The writer that is asked and gets the format.
    virtual AudioFile2& Target() = 0;
    // After a format was set on Target().
    virtual void FormatApplied() {}

    // The loading values, with the rate (one of the list's) and channels
    // (1 or 2) to start from.
    void LoadOptions(int frequency, int channels);

private:
    OggOptionValues values() const;
    void showRate(QLabel* label, const char* prefix, int kbps);
};
