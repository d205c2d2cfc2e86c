#pragma once
// The converter's output side without its window: the twelve outputs of the
// image check boxes, the panel's rate choices, and the rules by which the
// panel's values become formats on the writer. The batch sets its formats
// through the same rules, so a file is written as its panel box describes.

#include <QString>

#include <array>

class AudioFile2;

// Outputs 0 to 11, in the order of the image check boxes and hidden boxes.
enum ConverterOutput {
    OutWMA, OutMP3, OutADPCM, OutDSP, OutMP2, OutVOX, OutOGG, OutGSM, OutG726, OutG723, OutG721, OutULAW
};
constexpr int OutputCount = 12;

// The captions are the face's (ConverterLayout::OutCaptions).
struct OutputChoice {
    const char* hiddenBox;  // the hidden check box the batch reads
    const char* toolTip;    // empty for none
};
inline constexpr std::array<OutputChoice, OutputCount> OutputChoices = {{
    {"chWMA", ""},
    {"chMP3", ""},
    {"chADPCM", "Compressed WAV"},
    {"chDSP", "Compressed WAV"},
    {"chMP2", ""},
    {"chVOX", ""},
    {"chOGG", ""},
    {"chGSM", "Compressed WAV"},
    {"chG726", ""},
    {"chG723", ""},
    {"chG721", ""},
    {"chULAW", ""},
}};

// The rates of opFreq 0 to 7.
inline constexpr std::array<int, 8> FrequencyChoices = {8000, 11025, 16000, 22050, 24000, 32000, 44100, 48000};

// The rate an output is written at for the panel's frequency. VOX, GSM and
// the G.72x outputs are headerless or fixed speech formats: nothing in such a
// file records another rate, so they are written at the rate their reader
// assumes, whatever the panel says.
int OutputRate(ConverterOutput output, int frequency);
// The MP2 bit rate at a rate: 192 kbps where MPEG-1 layer 2 carries it
// (32,000-48,000 Hz), 160 at the MPEG-2 rates (16,000-24,000 Hz), 0 where
// layer 2 has no such rate (8,000, 11,025 Hz): the format is refused.
int Mp2Kbps(int frequency);

struct PanelValues {
    int Frequency = 44100;
    int Channels = 2;
    int G723Bits = 5;
    int G726Bits = 4;
};

struct PanelFormatStrings {
    QString ADPCM, GSM, DSP, VOX, ULAW, MP2, G723, G726;
};

// RefreshFormatStrings without the window: sets the eight formats of the
// panel on the writer in their order (ADPCM, GSM, DSP, VOX, A-law, MP2,
// G.723, G.726, so the writer's current format is the G.726 one afterwards)
// and returns each format string; empty for a format the writer refuses.
PanelFormatStrings ApplyPanelFormats(AudioFile2& writer, const PanelValues& values);

// The texts of the panel's setting rows.
QString FrequencyEventText(int frequency);  // "Set Frequency:  44100 Hz"
QString ChannelsEventText(int channels);    // "Set Mono", "Set Stereo"
