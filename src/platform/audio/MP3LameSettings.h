#pragma once
// The MP3 encoder settings that the MP3 option dialogs edit and hand to
// AudioFile2::SetFormatMP3Lame. Plain values: the writer copies the object,
// so a dialog may release or replace its own at any time.
//
// Domains (those the dialogs can show): Frequency one of the nine MPEG rates
// 8,000 ... 48,000 Hz; bit rates in kbit/s 8 ... 320; ChannelMode 1 Stereo,
// 2 Joint, 3 Forced Joint, 4 Dual (used when Channels is 2); Quality 0
// (best) ... 9 (fastest); VBRMethod -1 none (constant bit rate), 0 default,
// 1 old, 2 new, 3 MTRH, 4 ABR; VBRQuality 0 ... 9; ABRBitrate 0 ... 320;
// filter frequencies and widths 0 ... 48,000 Hz, a negative frequency meaning
// "no filter of ours" (the encoder chooses); ATHControl 0 default, 1 only,
// 2 disabled, 3 only for short blocks; Emphasis 0 none, 1 50/15 us,
// 2 CCITT J.17.

#include <QString>

#include <cstdint>

class MP3LameSettings {
public:
    int32_t Frequency = 44100;
    int32_t Bitrate = 128;
    int32_t MaxVBRBitrate = 320;
    int16_t Channels = 2;
    int16_t ChannelMode = 2;
    int16_t Quality = 5;
    int16_t VBRMethod = -1;
    int16_t VBRQuality = 4;
    int16_t ABRBitrate = 128;
    int32_t HighpassFrequency = -1;
    int32_t HighpassWidth = 0;
    int32_t LowpassFrequency = -1;
    int32_t LowpassWidth = 0;
    int32_t ATHControl = 0;
    int32_t Emphasis = 0;
    bool WriteVBRHeader = true;
    bool EnforceMinBitrate = false;
    bool ErrorProtection = false;
    bool DifferentBlockTypes = false;
    bool BitReservoir = true;
    bool ShortBlocks = true;
    bool ISOCompliance = false;

    // 1 "Phone", 2 "SW", 3 "AM", 4 "FM", 5 "Voice", 6 "Radio", 7 "Tape",
    // 8 "HiFi", 9 "CD", 10 "Studio", 11 "R3Mix". Out of range: no change.
    void ApplyPreset(int preset);
    // 1 "Fast Standard", 2 "Standard", 3 "Fast Extreme", 4 "Extreme",
    // 5 "Insane". Out of range: no change.
    void ApplyAltPreset(int preset);
    // Reads LAME command-line options into the members, clamped to the
    // domains above; unknown options and stray words are ignored. The text
    // is only parsed, never run.
    void ApplyCommandLine(const QString& text);

    // The MPEG emphasis code written into the frame headers: index 2 (CCITT
    // J.17) is code 3, since code 2 is reserved.
    int emphasisCode() const { return Emphasis == 2 ? 3 : Emphasis; }

    bool operator==(const MP3LameSettings&) const = default;

    // Brings every member into its domain (nearest MPEG rate, bit rates and
    // indexes clamped).
    void clampToDomains();
};
