#include "player/frmVOX.h"

#include "platform/audio/AudioFile2.h"
#include "player/RecordFileTypes.h"

frmVOX::frmVOX(AudioFile2& file, QLineEdit& text4, QWidget* owner)
    : RecordFormatDialog(file, text4, QStringLiteral("Set VOX Format"), owner)
{
    addOptions(QStringLiteral("Frequency (Hz)"),
               FrequencyOptions({"F1", "F5", "F2", "F6", "F3", "F4", "F7", "F8"}), SampleRate, 4);
    addButtons();
}

void frmVOX::applyFormat()
{
    // The chosen frequency cannot travel in the file: it is read back at
    // the one VOX rate, and so it is written at that.
    file_.SetFormatVOX(VoxSampleRate());
}
