#pragma once
// The bus-scan notice: a small fixed window that takes no input, shown while
// the ripper window looks for its drives.

#include <QDialog>

class RipfrmScan : public QDialog {
    Q_OBJECT
public:
    explicit RipfrmScan(QWidget* owner);
};
