#pragma once
// The recorder choice: one row per recorder of the writer, its device path,
// buffer-underrun protection and buffer size. Each opening makes recorder 1
// the current one again; the recorder last chosen stays current after OK.

#include <QDialog>

class CDWriterMain;
class QPushButton;
class QComboBox;
class QLabel;

class CDfrmChooseRec : public QDialog {
    Q_OBJECT
public:
    explicit CDfrmChooseRec(CDWriterMain& burner);

    // Makes recorder n (from 1) the current one and shows it.
    void SelectRecorder(int n);
    void ShowRecorderInfo();

    QComboBox* driveCombo;
    QLabel* driveLetterLbl;
    QLabel* driveBufferSizeLbl;
    QLabel* driveBurnProofLbl;
    QPushButton* ImageOk;

private:
    CDWriterMain& burner_;
};
