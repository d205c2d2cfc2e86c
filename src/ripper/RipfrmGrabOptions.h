#pragma once
// The ripper's dialog "Grab scratched CD discs options": how the grabber reads a disc with damaged sectors.
// Opened modally by RipfrmMain, owned by it; it reaches the ripper's objects
// through the window's public members.

#include <QDialog>

class RipfrmMain;

class RipfrmGrabOptions : public QDialog {
    Q_OBJECT
public:
    explicit RipfrmGrabOptions(RipfrmMain* ripper);

protected:
    RipfrmMain* ripper_;
};
