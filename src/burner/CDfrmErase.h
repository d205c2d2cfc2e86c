#pragma once
// The erase dialog of a rewritable disc.

#include <QDialog>

class CDWriterMain;

class CDfrmErase : public QDialog {
    Q_OBJECT
public:
    explicit CDfrmErase(CDWriterMain& burner);

private:
    CDWriterMain& burner_;
};
