#include "player/frmVOX.h"

#include "platform/audio/AudioFile2.h"

frmVOX::frmVOX(AudioFile2& file, QLineEdit& text4, QWidget* owner)
    : RecordFormatDialog(file, text4, QStringLiteral("Set VOX Format"), owner)
{
    addOptions(QStringLiteral("Frequency (Hz)"),
               FrequencyOptions({"F1", "F5", "F2", "F6", "F3", "F4", "F7", "F8"}), SampleRate, 4);
    addButtons();
}

void frmVOX::applyFormat()
{
    file_.SetFormatVOX(SampleRate);
}
