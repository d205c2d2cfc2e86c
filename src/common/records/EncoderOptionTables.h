#pragma once
// The tables of the MP3 and Ogg Vorbis option dialogs of the converter and
// the ripper, and the mapping between the MP3 dialog's controls and the
// MP3LameSettings members, without any widget: the dialogs (Mp3OptionsDialog.h,
// OggOptionsDialog.h) only move these values in and out of their controls.

#include <array>
#include <cstdint>

class MP3LameSettings;

// The bit rates (kbit/s) of every bit-rate slider, positions 0 to 14.
inline constexpr std::array<int, 15> BitrateSteps = {8, 16, 24, 32, 48, 56, 64, 96, 112, 128, 160, 192, 224, 256, 320};
// The slider position of a bit rate; -1 for one the table does not hold.
int BitrateStepOf(int kbps);

// The sampling-frequency list of the dialogs: the texts stand as the lists
// show them (the leading blank of the first, the trailing one of 12,000).
struct FrequencyItem {
    const char* text;
    int hz;  // the item data
};
inline constexpr std::array<FrequencyItem, 9> FrequencyItems = {{
    {"  8 000 Hz", 8000},
    {"11 025 Hz", 11025},
    {"12 000 Hz ", 12000},
    {"16 000 Hz", 16000},
    {"22 050 Hz", 22050},
    {"24 000 Hz", 24000},
    {"32 000 Hz", 32000},
    {"44 100 Hz", 44100},
    {"48 000 Hz", 48000},
}};
// The first item, from index 0, whose rate is hz; -1 when none is.
int FrequencyItemOf(int hz);

// ---- The MP3 dialog ---------------------------------------------------

// Everything the manual tabs ("General", "Filtering", "VBR", "Expert") show,
// as control values: list indexes, slider positions, up-down values, boxes.
struct Mp3ControlValues {
    int frequencyIndex = 7;       // cmbFrequency
    int channelModeIndex = 1;     // cmbChMode: 0 Mono, 1 Stereo ... 4 Dual Channels
    int bitrateStep = 9;          // sldrBitrate
    int qualityPosition = 5;      // sldrQuality
    bool highpassChecked = false; // chHFilt
    int highpassFrequency = 30;   // udHFiltF
    int highpassWidth = 5;        // udHFiltW
    bool lowpassChecked = false;  // chLFilt
    int lowpassFrequency = 15160; // udLFiltF
    int lowpassWidth = 760;       // udLFiltW
    int codingMethodIndex = 0;    // cmbVBRCodingMethod: VBRMethod + 1
    int vbrBitrateStep = 14;      // sldrVbrBitrate
    int vbrQuality = 4;           // udVbrQuality
    int abrBitrate = 128;         // udAbrBitrate
    int athIndex = 0;             // cmbATHControl
    int emphasisIndex = 0;        // cmbEmphasis
    bool writeVbrHeader = true;   // chWriteVBRHeader
    bool enforceMinBitrate = false;  // chStrictlyEnforceMinBitrate
    bool errorProtection = false;    // chErrorProtection
    bool differentBlockTypes = false; // chBlockType
    bool bitReservoir = true;        // chBitReservoir
    bool shortBlocks = true;         // chShortBlocks
    bool isoCompliance = false;      // chStrictlyISOCompliance
};

// The controls as they show settings. shown: what the controls show now; a
// value that no item or step carries (a rate outside the list, a bit rate
// outside the table) leaves that control as it is. A negative filter
// frequency shows an unchecked box and the frequency of our own choice (30
// highpass, 15,160 lowpass); a width of 0 shows 5 (highpass) or 760 (lowpass).
Mp3ControlValues Mp3ControlsFromSettings(const MP3LameSettings& settings, const Mp3ControlValues& shown);

// Puts the manual controls on settings in the order the encoder's settings
// object takes them. Mono puts Channels 1 and leaves ChannelMode; an unchecked
// filter puts frequency -1 (the width is put either way). Quality is not
// put here: its slider writes it as it moves.
void PutMp3Controls(const Mp3ControlValues& controls, MP3LameSettings& settings);

// The MPEG layer 2 mode that goes with settings: 1 mono, otherwise
// Channels + ChannelMode - 1 (2 stereo, 3 joint, 4 forced joint, 5 dual).
int Mp2ModeFor(const MP3LameSettings& settings);

// Which VBR controls a coding method (list index 0 "None" ... 5 "ABR") enables.
struct Mp3VbrEnables {
    bool vbrQuality;  // lblVbrQuality, txtVbrQuality, udVbrQuality
    bool abrBitrate;  // lblAbrBitrate, txtAbrBitrate, udAbrBitrate
    bool vbrFrames;   // frmVbrBitrate, frmVbrAdvanced, lblVbrBitrate, sldrVbrBitrate,
                      // chWriteVBRHeader, chStrictlyEnforceMinBitrate
};
Mp3VbrEnables Mp3VbrEnablesFor(int codingMethodIndex);

// The tabs of tabMP3, in their order.
enum Mp3Tab { Mp3TabGeneral, Mp3TabFiltering, Mp3TabVbr, Mp3TabExpert, Mp3TabPreset, Mp3TabAltPreset, Mp3TabCommandLine };
inline constexpr int Mp3TabCount = 7;

// The texts and habits in which the converter's and the ripper's MP3 dialogs
// differ; everything else of the two is the same.
struct Mp3DialogTexts {
    const char* extremeCaption;  // the fourth alternative preset
    const char* emphasisLabel;
    const char* bitratePrefix;   // the bit-rate captions, before the value
    const char* loadSuffix;      // after the value, when the settings are shown
    const char* scrollSuffix;    // after the value, while a slider moves
    Mp3Tab openingTab;
    bool applyPutsQuality;       // a manual apply puts the quality slider too
};
inline constexpr Mp3DialogTexts ConverterMp3Texts{"Extrene", "De-emphasis :", "Current bitrate: ", " kbit", " kbit",
                                                  Mp3TabGeneral, false};
inline constexpr Mp3DialogTexts RipperMp3Texts{"Extreme", "De-emphasis:", "Current Bitrate: ", " kbit", " kbit/sec",
                                               Mp3TabAltPreset, true};

// ---- The Ogg Vorbis dialog --------------------------------------------

// The public values of an Ogg Vorbis dialog as it loads.
struct OggOptionValues {
    int16_t Bitrate = 128;
    int16_t MinBitrate = 128;
    int16_t MaxBitrate = 128;
    bool VbrEnabled = false;
    bool QualityEnabled = false;
    int16_t Quality = 300;  // the quality level times 100
};

// The Ogg Vorbis format an apply asks of the writer: a quality format is set
// without a check; a bit-rate format only when the writer says it can make it.
struct OggFormatRequest {
    int sampleRate;
    int channels;
    int nominalKbps;
    int minKbps;
    int maxKbps;
    int quality;  // -1 for a bit-rate format
    bool checked; // ask IsAvailableFormatOggVorbis first
};
// Quality takes precedence over VBR, VBR over the constant bit rate.
OggFormatRequest OggFormatFor(const OggOptionValues& values, int sampleRate, int channels);
