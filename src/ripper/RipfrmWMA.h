#pragma once
// The ripper's dialog "Windows Media Audio Options": the WMA profile of the ripper's output file.
// Opened modally by RipfrmMain, owned by it; it reaches the ripper's objects
// through the window's public members.

#include <QDialog>

class RipfrmMain;

class RipfrmWMA : public QDialog {
    Q_OBJECT
public:
    explicit RipfrmWMA(RipfrmMain* ripper);

protected:
    RipfrmMain* ripper_;
};
