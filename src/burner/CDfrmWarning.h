#pragma once
// Why some CD/DVD drives could not be opened when the bus scan failed.

#include <QDialog>

class CDWriterMain;

class CDfrmWarning : public QDialog {
    Q_OBJECT
public:
    explicit CDfrmWarning(CDWriterMain& burner);

private:
    CDWriterMain& burner_;
};
