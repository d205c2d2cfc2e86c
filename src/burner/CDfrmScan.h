#pragma once
// The notice shown while the writer scans the buses for recorders.

#include <QDialog>

class CDWriterMain;

class CDfrmScan : public QDialog {
    Q_OBJECT
public:
    explicit CDfrmScan(CDWriterMain& burner);

private:
    CDWriterMain& burner_;
};
