#pragma once
// The choice of the recorder the burner writes with, and its facts.

#include <QDialog>

class CDWriterMain;

class CDfrmChooseRec : public QDialog {
    Q_OBJECT
public:
    explicit CDfrmChooseRec(CDWriterMain& burner);

private:
    CDWriterMain& burner_;
};
