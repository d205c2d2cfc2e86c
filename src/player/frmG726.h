#pragma once
// "Set CCUIT G.726 Format": the bits per codeword of a G.726 recording, at
// the file object's current rate.

#include "player/RecordFormatDialog.h"

class frmG726 : public RecordFormatDialog {
    Q_OBJECT
public:
    frmG726(AudioFile2& file, QLineEdit& text4, QWidget* owner);

    int Bits = 4;

private:
    void applyFormat() override;
};
