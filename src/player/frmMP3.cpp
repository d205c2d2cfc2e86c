/*
 * Sets rate, channels and constant bit rate of an MP3 recording. Each frame writes its choice into
 * the matching field, and Ok passes all three to the file object.
 */
#include "player/frmMP3.h"

#include "platform/audio/AudioFile2.h"

frmMP3::frmMP3(AudioFile2& file, QLineEdit& text4, QWidget* owner)
    : RecordFormatDialog(file, text4, QStringLiteral("Set MP3 Format"), owner)
{
    // Six rate options laid out in three columns, chosen by the listed keys.
    addOptions(QStringLiteral("Frequency (Hz)"), FrequencyOptions({"F2", "F6", "F3", "F4", "F7", "F8"}), SampleRate, 3);
    addOptions(QStringLiteral("nChannels"), ChannelOptions(), Channels, 2);
    // Sixteen bit rates from 16 to 320 kbit/s in four columns. The value is the number shown,
    // which is what Bitrate holds.
    addOptions(QStringLiteral("MP3 Bitrate (Kbps)"),
               {{"Mp1", "16", 16},   {"MP10", "24", 24},   {"Mp2", "32", 32},   {"MP12", "40", 40},
                {"Mp3", "48", 48},   {"MP13", "56", 56},   {"Mp4", "64", 64},   {"MP14", "80", 80},
                {"Mp5", "96", 96},   {"Mp6", "112", 112},  {"Mp7", "128", 128}, {"Mp16", "160", 160},
                {"Mp8", "192", 192}, {"MP11", "224", 224}, {"Mp9", "256", 256}, {"MP15", "320", 320}},
               Bitrate, 4);
    addButtons();
}

void frmMP3::applyFormat()
{
    file_.SetFormatMP3(SampleRate, Bitrate, Channels);
}
