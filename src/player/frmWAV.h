#pragma once
// "Set WAV Format": rate and channels, and six picture buttons each of which
// applies a WAV format at once ("Like Sample", "GSM", "PCM", "From Menu",
// "ADPCM", "DSP"). No Ok or Cancel: the close box closes it and the format
// applied last stays.

#include "player/RecordFormatDialog.h"

class frmWAV : public RecordFormatDialog {
    Q_OBJECT
public:
    frmWAV(AudioFile2& file, QLineEdit& text4, QWidget* owner);

    void ImageCMD_Click(int Index);

    int SampleRate = 44100;
    int Channels = 2;

private:
    // Shows the format, or the refusal message when the writer refused it.
    void showFormatOrRefusal();
};

// The template-file dialog of "Like Sample": one existing WAV file, or ""
// when cancelled.
QString ChooseTemplateWav(QWidget* owner);
