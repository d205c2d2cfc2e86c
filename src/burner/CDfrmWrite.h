#pragma once
// The write dialog: speed, test write, finalize and write method; starts the
// write of the burner's layout and follows its stages.

#include <QDialog>

#include <cstdint>

class CDWriterMain;

class CDfrmWrite : public QDialog {
    Q_OBJECT
public:
    explicit CDfrmWrite(CDWriterMain& burner);

    // One progress report of the write (the burner forwards every report
    // that is not an erase's while this dialog is open).
    void OperationProgress(int16_t percent);
    void LoadSpeedCombo1();

private:
    CDWriterMain& burner_;
};
