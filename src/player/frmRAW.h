#pragma once
// "Set RAW Format": rate, channels and compression (16-bit PCM, A-law,
// mu-law) of a headerless recording.

#include "player/RecordFormatDialog.h"

class frmRAW : public RecordFormatDialog {
    Q_OBJECT
public:
    frmRAW(AudioFile2& file, QLineEdit& text4, QWidget* owner);

    int SampleRate = 44100;
    int Channels = 2;
    int Compression = 1;  // 1 PCM 16 bit, 2 A-law, 3 mu-law

private:
    void applyFormat() override;
};
