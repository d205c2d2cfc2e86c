#pragma once
// Why some CD/DVD drives did not open when the scan found no recorder: the
// denied drives, the fixed advice, and last the Linux hint the ripper's
// warning shares.

#include <QDialog>

class CDWriterMain;
class QPushButton;
class QLabel;

class CDfrmWarning : public QDialog {
    Q_OBJECT
public:
    explicit CDfrmWarning(CDWriterMain& burner);

    QLabel* lblAccessDeniedDrives;
    QPushButton* ImageOk;
};
