#pragma once
// The MP3 encoder options dialog that the converter and the ripper share
// ("MP3 Lame 3.91 Encoder Option"): seven tabs, four ways to set the encoder
// (the manual tabs "General" to "Expert", "Preset", "Alt-Preset" and
// "Command Line"), chosen by the tab showing when the user applies, and the
// Ok, Cancel and Apply picture buttons.
//
// A tool's dialog derives from it and says which settings object the
// controls show (Settings) and what an apply does with it (ApplyMP3Options);
// the texts in which the two tools differ come as Mp3DialogTexts. The
// control-to-member mapping is EncoderOptionTables.h's. Option handlers only
// show values, with one exception: the quality slider puts its position on
// the settings object at once.
//
// The derived constructor calls LoadOptions once its settings object exists.

#include "common/records/EncoderOptionTables.h"

#include <QDialog>

#include <array>
#include <cstdint>

class QPushButton;
class MP3LameSettings;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QSlider;
class QSpinBox;
class QTabWidget;

class Mp3OptionsDialog : public QDialog {
    Q_OBJECT
public:
    // ---- Public state ---------------------------------------------------
    int16_t Preset = 1;     // 1 "Phone" ... 11 "R3Mix"
    int16_t AltPreset = 1;  // 1 "Fast Standard" ... 5 "Insane"

    // Loads every control of the manual tabs from the settings object.
    void ShowMP3Options();
    // Applies the dialog: Ok and Apply call it.
    virtual void ApplyMP3Options() = 0;

    // ---- Handlers -------------------------------------------------------
    void ImageCMD_Click(int Index);  // 0 Ok, 1 Cancel, 2 Apply
    void opPreset_Click(int Index);
    void opAltPreset_Click(int Index);
    void sldrBitrate_Scroll();
    void sldrVbrBitrate_Scroll();
    void sldrQuality_Scroll();
    void chHFilt_Click();
    void chLFilt_Click();
    void cmbVBRCodingMethod_Click();

    // What the manual tabs show now.
    Mp3ControlValues ShownControls() const;

    // ---- Controls -------------------------------------------------------
    QTabWidget* tabMP3;
    // General
    QComboBox* cmbFrequency;
    QComboBox* cmbChMode;
    QGroupBox* frmBitrate;
    QSlider* sldrBitrate;
    QSlider* sldrQuality;
    // Filtering: each up-down is a spin box and its text box the spin box's own.
    QCheckBox* chHFilt;
    QSpinBox* udHFiltF;
    QLineEdit* tHFiltF;
    QLabel* lblHFiltW;
    QSpinBox* udHFiltW;
    QLineEdit* tHFiltW;
    QCheckBox* chLFilt;
    QSpinBox* udLFiltF;
    QLineEdit* tLFiltF;
    QLabel* lblLFiltW;
    QSpinBox* udLFiltW;
    QLineEdit* tLFiltW;
    // VBR
    QComboBox* cmbVBRCodingMethod;
    QGroupBox* frmVbrBitrate;
    QSlider* sldrVbrBitrate;
    QLabel* lblVbrBitrate;
    QGroupBox* frmVbrAdvanced;
    QCheckBox* chWriteVBRHeader;
    QCheckBox* chStrictlyEnforceMinBitrate;
    QLabel* lblVbrQuality;
    QSpinBox* udVbrQuality;
    QLineEdit* txtVbrQuality;
    QLabel* lblAbrBitrate;
    QSpinBox* udAbrBitrate;
    QLineEdit* txtAbrBitrate;
    // Expert
    QCheckBox* chErrorProtection;
    QCheckBox* chStrictlyISOCompliance;
    QCheckBox* chBlockType;
    QCheckBox* chShortBlocks;
    QCheckBox* chBitReservoir;
    QComboBox* cmbATHControl;
    QComboBox* cmbEmphasis;
    // Preset, Alt-Preset (1-based, as their variables), Command Line
    std::array<QRadioButton*, 12> opPreset{};
    std::array<QRadioButton*, 6> opAltPreset{};
    QPlainTextEdit* txtCommLine;

    std::array<QPushButton*, 3> ImageCMD{};

protected:
    Mp3OptionsDialog(const Mp3DialogTexts& texts, QWidget* owner);

    // The settings object the controls show and the quality slider writes.
    virtual MP3LameSettings& Settings() = 0;

    // Preset and AltPreset 1, the controls from the settings object, the
    // opening tab.
    void LoadOptions();
    // Puts the tab showing on Settings(): the manual controls (with the
    // quality slider where the texts say so), or a preset, an alternative
    // preset or the command line, each followed by ShowMP3Options.
    void ApplyShowingTab();

private:
    QWidget* buildGeneral();
    QWidget* buildFiltering();
    QWidget* buildVbr();
    QWidget* buildExpert();
    QWidget* buildPresets();
    QWidget* buildAltPresets();
    void showControls(const Mp3ControlValues& c);
    void showBitrateCaption(int kbps);
    void showVbrBitrateCaption(int kbps);

    const Mp3DialogTexts& texts_;
};
