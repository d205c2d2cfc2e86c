#pragma once
// The advice shown when the drive scan found drives it may not open: which
// ones, the reasons and what to do, the Linux hint last.

#include <QDialog>
#include <QPushButton>

class QLabel;

class RipfrmWarning : public QDialog {
    Q_OBJECT
public:
    RipfrmWarning(const QString& deniedDrives, QWidget* owner);

    QLabel* lblAccessDeniedDrives;
    QPushButton* ImageCMD;

    // The fixed texts from top to bottom, the denied drives in second place.
    QStringList Texts() const;

private:
    QStringList texts_;
};
