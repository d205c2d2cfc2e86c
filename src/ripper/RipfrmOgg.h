#pragma once
// The ripper's dialog "Ogg Vorbis Option": the Ogg Vorbis format of the ripper's output file.
// Opened modally by RipfrmMain, owned by it; it reaches the ripper's objects
// through the window's public members.

#include <QDialog>

class RipfrmMain;

class RipfrmOgg : public QDialog {
    Q_OBJECT
public:
    explicit RipfrmOgg(RipfrmMain* ripper);

protected:
    RipfrmMain* ripper_;
};
