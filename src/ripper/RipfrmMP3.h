#pragma once
// The ripper's dialog "MP3 Lame 3.91 Encoder Option": the MP3 encoder settings of the ripper's output file.
// Opened modally by RipfrmMain, owned by it; it reaches the ripper's objects
// through the window's public members.

#include <QDialog>

class RipfrmMain;

class RipfrmMP3 : public QDialog {
    Q_OBJECT
public:
    explicit RipfrmMP3(RipfrmMain* ripper);

protected:
    RipfrmMain* ripper_;
};
