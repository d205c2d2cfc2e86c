#pragma once
// The recorder's set-up dialog: the output format string with the "..."
// button of the type's format dialog, the recording device, and up to eight
// mixer-line columns (balance, volume, select, "Advanced"). Every change goes
// straight to the recorder; the dialog itself keeps nothing. OK sets
// flgRecord to -1, Cancel and the close box leave it 0.

#include "player/RecorderShared.h"

#include <QDialog>

#include <array>
#include <cstdint>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;

class frmRecord : public QDialog {
    Q_OBJECT
public:
    static constexpr int MixerColumns = 8;

    frmRecord(RecorderShared shared, QWidget* owner);

    // The loading: the type's starting format, the device list and the mixer
    // lines. False when a step failed; the dialog is then not to be shown.
    bool Form_Load();
    // Shows the columns 0 to LastLine (negative: none) from the current
    // device's lines and sizes the Mixer frame to them.
    void SetupMixerLines(int16_t LastLine);

    // Opens the format dialog of FileType (the "..." button).
    void cmdMP3_Click();

    QLineEdit* Text4;
    QPushButton* cmdMP3;
    QComboBox* DeviceCombo;
    QPushButton* OKButton;
    QPushButton* CancelButton;
    QGroupBox* Frame14;
    std::array<QLabel*, MixerColumns> Label{};
    std::array<QSlider*, MixerColumns> slBalance{};
    std::array<QSlider*, MixerColumns> slVolume{};
    std::array<QCheckBox*, MixerColumns> chSelect{};
    std::array<QPushButton*, MixerColumns> cmdAdvanced{};

private:
    void buildControls();
    void buildColumn(int i);
    void DeviceCombo_Click();
    void showLinesOfCurrentDevice();
    void sizeMixerFrame(int last);
    // The steps of sizeMixerFrame: the width a line's column needs, the top
    // row placed (its bottom returned), the shown columns placed in the frame.
    struct MixerRows;
    int mixerColumnWidth(int shown, int gap) const;
    int placeTopRow(int width, int gap, int rowHeight, int textWidth, int dotsWidth, int comboWidth, int buttonWidth);
    void placeMixerColumns(int shown, int share, int columnWidth, int gap, const MixerRows& rows);
    void slVolume_Click(int i);
    void slBalance_Click(int i);
    void chSelect_Click(int i);
    void cmdAdvanced_Click(int i);

    // The texts and pictures of a column that the code never changes.
    struct MixerColumn {
        QLabel* balanceLabel = nullptr;
        QLabel* volumeLabel = nullptr;
        std::array<QLabel*, 2> speakers{};
    };
    std::array<MixerColumn, MixerColumns> columns_{};
    QLabel* formatLabel_ = nullptr;
    QLabel* deviceLabel_ = nullptr;

    RecorderShared shared_;
    // Set while the dialog itself moves its controls, so that only the
    // user's moves reach the mixer.
    bool showing_ = false;
};
