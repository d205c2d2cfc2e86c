/*
 * Sets the rate, channels and compression of a headerless recording. Ok passes the three choices,
 * with a fixed bits argument, to the file object.
 */
#include "player/frmRAW.h"

#include "platform/audio/AudioFile2.h"

namespace {

// The writer takes 16 as the bits of every compression, A-law and mu-law too.
constexpr int RawBitsArgument = 16;

}

frmRAW::frmRAW(AudioFile2& file, QLineEdit& text4, QWidget* owner)
    : RecordFormatDialog(file, text4, QStringLiteral("Set RAW Format"), owner)
{
    // Ten rate options laid out in five columns.
    addOptions(QStringLiteral("Frequency (Hz)"),
               FrequencyOptions({"F9", "F1", "F5", "F10", "F2", "F6", "F3", "F4", "F7", "F8"}), SampleRate, 5);
    addOptions(QStringLiteral("nChannels"), ChannelOptions(), Channels, 2);
    addOptions(QStringLiteral("Comperssion"),
               {{"C1", "16-bit PCM", 1}, {"C2", "8-bit A-Law ", 2}, {"C3", "8-bit mu-Law ", 3}}, Compression, 3);
    addButtons();
}

void frmRAW::applyFormat()
{
    // The bits argument is 16 whatever the compression chosen.
    file_.SetFormatRAW(Compression, SampleRate, Channels, RawBitsArgument);
}
