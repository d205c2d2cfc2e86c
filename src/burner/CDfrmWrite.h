#pragma once
// The write dialog: speed, test write, finalize and write method; starts the
// write of the burner's layout, follows its stages and cancels it. It works
// on the burner's writer and flags; the layout is the one the burner's last
// RefreshTrackList handed to the writer.
//
// The close label closes the dialog at any time; a write it leaves running
// goes on, the burner drops its later reports and refreshes its status at
// the write's end.

#include "burner/WriteDialogTexts.h"

#include "common/widgets/SkinnedWindow.h"

#include <QDialog>

#include <cstdint>

class AudioCDWriter2;
class CDWriterMain;
class QPushButton;
class QCheckBox;
class QComboBox;
class QLabel;
class QProgressBar;
class QRadioButton;
class ReadOut;
class ReportBar;

class CDfrmWrite : public QDialog {
    Q_OBJECT
public:
    explicit CDfrmWrite(CDWriterMain& burner);

    void LoadSpeedCombo1();
    void LoadSpeedCombo2();
    // One progress report of a write (the burner passes every report that
    // is not an erase's).
    void OperationProgress(int16_t percent);

    // Runs the load; the burner calls it before LoadSpeedCombo1 and showing.
    void Load();

    bool Writing = false;
    int16_t BurnSpeed = 0;

    QComboBox* speedCombo;
    QCheckBox* OptimalSpeedCheck;
    QCheckBox* TestWriteCheck;
    QCheckBox* FinilizeCDCheck;
    QPushButton* ImageWrite;
    QPushButton* ImageCancel;
    QPushButton* ImageAdvanced;
    QLabel* LabelQuit;
    QLabel* LabelTitle;
    QLabel* driveStatusLbl;
    ReadOut* driveBufferLbl;
    ReadOut* driveEstBlocksLbl;
    ReadOut* driveWriteBlocksLbl;
    ReportBar* ProgressBar1;
    ReportBar* ProgressBar2;
    QProgressBar* ProgressBar3;
    QLabel* LabelCap;
    QWidget* PictureAdopt;
    QRadioButton* optWriteMethodAuto;
    QRadioButton* optWriteMethodManual;
    QComboBox* cmbManualWriteMethod;
    QLabel* LabelQ;

    void done(int result) override;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    AudioCDWriter2& writer() const;
    void build();
    void buildTitleBar();
    void buildWriteChoices();
    void buildReadOuts();
    void buildButtons();
    void buildAdvancedPanel();
    void Activation();
    void loadSpeeds(bool showProbe);
    void speedChosen(int index);
    void FinilizeCDCheck_Click();
    void optWriteMethodAuto_Click();
    void optWriteMethodManual_Click();
    void cmbManualWriteMethod_Click(int index);
    void ImageWrite_Click();
    void ImageCancel_Click();
    void ResetWriteState();
    void writeFailed();
    void LockWriteControls();
    void UnlockWriteControls();
    void setStage(WriteStageText stage);
    void chooseAuto();

    CDWriterMain& burner_;
    WindowDrag drag_{this};
};
