#pragma once
// "Set VOX Format": the rate of a Dialogic ADPCM recording.

#include "player/RecordFormatDialog.h"

class frmVOX : public RecordFormatDialog {
    Q_OBJECT
public:
    frmVOX(AudioFile2& file, QLineEdit& text4, QWidget* owner);

    int SampleRate = 44100;

private:
    void applyFormat() override;
};
