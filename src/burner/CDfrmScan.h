#pragma once
// The notice shown while the writer scans the buses for recorders: one bold
// line, disabled, the hourglass, no system menu, no moving, no task-bar
// button.

#include <QDialog>

class CDWriterMain;
class QLabel;

class CDfrmScan : public QDialog {
    Q_OBJECT
public:
    explicit CDfrmScan(CDWriterMain& burner);

    QLabel* Label1;
};
