#include "converter/ConverterOutputs.h"

#include "platform/audio/AudioFile2.h"
#include "platform/audio/HeaderlessFormats.h"

namespace {
int headerlessRate(const char* extension, int frequency)
{
    return HeaderlessSampleRate(QString::fromLatin1(extension), frequency);
}
}

int OutputRate(ConverterOutput output, int frequency)
{
    switch (output) {
    case OutVOX: return headerlessRate(".vox", frequency);
    case OutGSM: return headerlessRate(".gsm", frequency);
    case OutG721: return headerlessRate(".g721", frequency);
    case OutG723: return headerlessRate(".g723", frequency);
    case OutG726: return headerlessRate(".g726", frequency);
    default: return frequency;
    }
}

int Mp2Kbps(int frequency)
{
    if (frequency >= 32000 && frequency <= 48000)
        return 192;
    if (frequency >= 16000 && frequency <= 24000)
        return 160;
    return 0;
}

PanelFormatStrings ApplyPanelFormats(AudioFile2& writer, const PanelValues& v)
{
    PanelFormatStrings s;
    writer.SetFormatADPCM(OutputRate(OutADPCM, v.Frequency), v.Channels);
    s.ADPCM = writer.FormatString();
    writer.SetFormatGSM(OutputRate(OutGSM, v.Frequency));
    s.GSM = writer.FormatString();
    writer.SetFormatDSP();
    s.DSP = writer.FormatString();
    writer.SetFormatVOX(OutputRate(OutVOX, v.Frequency));
    s.VOX = writer.FormatString();
    writer.SetFormatRAW(2, OutputRate(OutULAW, v.Frequency), v.Channels, 16);
    s.ULAW = writer.FormatString();
    // Set even where layer 2 has no such rate: the refused setting is then
    // the writer's MP2 one, so a .mp2 made at this rate fails instead of
    // coming out at an earlier rate.
    const int kbps = Mp2Kbps(v.Frequency);
    writer.SetFormatMP2(OutputRate(OutMP2, v.Frequency), kbps ? kbps : 192, v.Channels);
    s.MP2 = writer.FormatString();
    writer.SetFormatG723(OutputRate(OutG723, v.Frequency), v.G723Bits);
    s.G723 = writer.FormatString();
    writer.SetFormatG726(OutputRate(OutG726, v.Frequency), v.G726Bits);
    s.G726 = writer.FormatString();
    return s;
}

QString FrequencyEventText(int frequency)
{
    // The rate is written with one leading blank after the colon's own.
    return QStringLiteral("Set Frequency:  ") + QString::number(frequency) + QStringLiteral(" Hz");
}

QString ChannelsEventText(int channels)
{
    return channels == 1 ? QStringLiteral("Set Mono") : QStringLiteral("Set Stereo");
}
