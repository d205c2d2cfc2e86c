#pragma once
// "Set VOX Format": the frequency options of a Dialogic ADPCM recording,
// which is written at the one VOX rate (VoxSampleRate) whichever is chosen.

#include "player/RecordFormatDialog.h"

class frmVOX : public RecordFormatDialog {
    Q_OBJECT
public:
    frmVOX(AudioFile2& file, QLineEdit& text4, QWidget* owner);

    int SampleRate = 44100;

private:
    void applyFormat() override;
};
