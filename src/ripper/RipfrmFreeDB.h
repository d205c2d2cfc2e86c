#pragma once
// The ripper's dialog "FreeDB Options": the FreeDB client settings and the album-information source.
// Opened modally by RipfrmMain, owned by it; it reaches the ripper's objects
// through the window's public members.

#include <QDialog>

class RipfrmMain;

class RipfrmFreeDB : public QDialog {
    Q_OBJECT
public:
    explicit RipfrmFreeDB(RipfrmMain* ripper);

protected:
    RipfrmMain* ripper_;
};
