/*
 * Converts between the MP3 dialog's control values and MP3LameSettings in both directions, and
 * derives the layer 2 mode, the enabled VBR controls and the Ogg format to request. A table lookup
 * returns -1 when it finds no match. The settings-to-controls path turns that -1 into keeping the
 * value the control shows now. The controls-to-settings path clamps its indexes, so every table
 * read stays in range.
 */
#include "common/records/EncoderOptionTables.h"

#include "platform/audio/MP3LameSettings.h"

#include <algorithm>

namespace {

// An index the control can show, else the one it shows now.
int shownIndex(int index, int count, int shown)
{
    return index >= 0 && index < count ? index : shown;
}

int shownStep(int kbps, int shown)
{
    // A bit rate absent from BitrateSteps, such as 40, gives -1, so the slider keeps its current
    // position.
    const int step = BitrateStepOf(kbps);
    return step >= 0 ? step : shown;
}

}

int BitrateStepOf(int kbps)
{
    // This is a linear search, and the first match wins.
    const auto* it = std::find(BitrateSteps.begin(), BitrateSteps.end(), kbps);
    return it == BitrateSteps.end() ? -1 : int(it - BitrateSteps.begin());
}

int FrequencyItemOf(int hz)
{
    for (int i = 0; i < int(FrequencyItems.size()); ++i)
        if (FrequencyItems[i].hz == hz)
            return i;
    return -1;
}

Mp3ControlValues Mp3ControlsFromSettings(const MP3LameSettings& s, const Mp3ControlValues& shown)
{
    // Starting from shown means that a control whose stored value has no item keeps what it
    // showed.
    Mp3ControlValues c = shown;
    const int frequency = FrequencyItemOf(s.Frequency);
    if (frequency >= 0)
        c.frequencyIndex = frequency;
    c.qualityPosition = std::clamp<int>(s.Quality, 0, 9);
    c.bitrateStep = shownStep(s.Bitrate, shown.bitrateStep);
    c.vbrBitrateStep = shownStep(s.MaxVBRBitrate, shown.vbrBitrateStep);
    c.vbrQuality = std::clamp<int>(s.VBRQuality, 0, 9);
    // The list index is VBRMethod + 1, so VBRMethod -1 shows index 0, and a method of 5 or more
    // keeps the shown index.
    c.codingMethodIndex = shownIndex(s.VBRMethod + 1, 6, shown.codingMethodIndex);
    c.abrBitrate = std::clamp<int>(s.ABRBitrate, 0, 320);
    // One channel shows index 0 (Mono) whatever ChannelMode holds.
    c.channelModeIndex = s.Channels == 1 ? 0 : shownIndex(s.ChannelMode, 5, shown.channelModeIndex);
    c.writeVbrHeader = s.WriteVBRHeader;
    c.enforceMinBitrate = s.EnforceMinBitrate;
    // A negative frequency leaves the filter to the encoder; the box then
    // offers a frequency and a width of our own to start from.
    c.highpassChecked = s.HighpassFrequency >= 0;
    // A checked frequency above 48000 shows as 48000.
    c.highpassFrequency = c.highpassChecked ? std::min(s.HighpassFrequency, 48000) : 30;
    c.highpassWidth = std::clamp(s.HighpassWidth, 0, 48000);
    // A negative width is clamped to 0 and then shows as 5, the same as a stored 0.
    if (c.highpassWidth == 0)
        c.highpassWidth = 5;
    c.lowpassChecked = s.LowpassFrequency >= 0;
    c.lowpassFrequency = c.lowpassChecked ? std::min(s.LowpassFrequency, 48000) : 15160;
    c.lowpassWidth = std::clamp(s.LowpassWidth, 0, 48000);
    if (c.lowpassWidth == 0)
        c.lowpassWidth = 760;
    c.athIndex = shownIndex(s.ATHControl, 4, shown.athIndex);
    c.emphasisIndex = shownIndex(s.Emphasis, 3, shown.emphasisIndex);
    c.errorProtection = s.ErrorProtection;
    c.differentBlockTypes = s.DifferentBlockTypes;
    c.bitReservoir = s.BitReservoir;
    c.shortBlocks = s.ShortBlocks;
    c.isoCompliance = s.ISOCompliance;
    return c;
}

void PutMp3Controls(const Mp3ControlValues& c, MP3LameSettings& s)
{
    // Indexes are clamped, so a frequencyIndex of 12 writes 48000 instead of reading past the
    // table.
    s.Frequency = FrequencyItems[std::clamp<int>(c.frequencyIndex, 0, FrequencyItems.size() - 1)].hz;
    // This undoes the +1 of Mp3ControlsFromSettings, so index 0 stores -1.
    s.VBRMethod = int16_t(c.codingMethodIndex - 1);
    s.Bitrate = BitrateSteps[std::clamp<int>(c.bitrateStep, 0, BitrateSteps.size() - 1)];
    s.MaxVBRBitrate = BitrateSteps[std::clamp<int>(c.vbrBitrateStep, 0, BitrateSteps.size() - 1)];
    s.ATHControl = c.athIndex;
    if (c.channelModeIndex == 0) {
        s.Channels = 1;
    } else {
        s.Channels = 2;
        // A stereo-family index is stored as the mode itself, so index 1 stores ChannelMode 1;
        // mono leaves ChannelMode untouched.
        s.ChannelMode = int16_t(c.channelModeIndex);
    }
    s.Emphasis = c.emphasisIndex;
    s.WriteVBRHeader = c.writeVbrHeader;
    s.EnforceMinBitrate = c.enforceMinBitrate;
    s.ErrorProtection = c.errorProtection;
    s.DifferentBlockTypes = c.differentBlockTypes;
    s.BitReservoir = c.bitReservoir;
    s.ShortBlocks = c.shortBlocks;
    s.ISOCompliance = c.isoCompliance;
    s.ABRBitrate = int16_t(c.abrBitrate);
    s.HighpassFrequency = c.highpassChecked ? c.highpassFrequency : -1;
    s.LowpassFrequency = c.lowpassChecked ? c.lowpassFrequency : -1;
    s.HighpassWidth = c.highpassWidth;
    s.LowpassWidth = c.lowpassWidth;
    s.VBRQuality = int16_t(c.vbrQuality);
}

int Mp2ModeFor(const MP3LameSettings& s)
{
    // Stereo with ChannelMode 1 gives 2 + 1 - 1 = 2, and dual (mode 4) gives 5.
    return s.Channels == 1 ? 1 : s.Channels + s.ChannelMode - 1;
}

Mp3VbrEnables Mp3VbrEnablesFor(int codingMethodIndex)
{
    // Index 0 or below enables nothing. Index 5 enables the ABR bit rate and the frames. Any other
    // index enables the VBR quality and the frames.
    if (codingMethodIndex <= 0)
        return {false, false, false};
    if (codingMethodIndex == 5)
        return {false, true, true};
    return {true, false, true};
}

OggFormatRequest OggFormatFor(const OggOptionValues& v, int sampleRate, int channels)
{
    // A quality format carries a nominal 128 and zero limits, and is marked unchecked.
    if (v.QualityEnabled)
        return {sampleRate, channels, 128, 0, 0, v.Quality, false};
    if (v.VbrEnabled)
        return {sampleRate, channels, v.Bitrate, v.MinBitrate, v.MaxBitrate, -1, true};
    return {sampleRate, channels, v.Bitrate, 0, 0, -1, true};
}
