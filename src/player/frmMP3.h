#pragma once
// "Set MP3 Format": rate, channels and constant bit rate of a recording.

#include "player/RecordFormatDialog.h"

class frmMP3 : public RecordFormatDialog {
    Q_OBJECT
public:
    frmMP3(AudioFile2& file, QLineEdit& text4, QWidget* owner);

    int SampleRate = 44100;
    int Channels = 2;
    int Bitrate = 128;  // kbit/s

private:
    void applyFormat() override;
};
