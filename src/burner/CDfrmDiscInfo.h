#pragma once
// The facts of the disc in the chosen recorder, with refresh, erase and eject.

#include <QDialog>

class CDWriterMain;

class CDfrmDiscInfo : public QDialog {
    Q_OBJECT
public:
    explicit CDfrmDiscInfo(CDWriterMain& burner);

private:
    CDWriterMain& burner_;
};
