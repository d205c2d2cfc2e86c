// The mapping between the MP3 dialog's controls and the encoder settings.

#include "common/records/EncoderOptionTables.h"
#include "platform/audio/MP3LameSettings.h"

#include <gtest/gtest.h>

namespace {

// Starts from default-constructed settings and applies one numbered preset, so each case holds
// values the presets really produce.
MP3LameSettings presetSettings(int preset)
{
    MP3LameSettings s;
    s.ApplyPreset(preset);
    return s;
}

MP3LameSettings altPresetSettings(int preset)
{
    MP3LameSettings s;
    s.ApplyAltPreset(preset);
    return s;
}

}

TEST(EncoderOptionTablesTest, SettingsTheControlsCanShowComeBackUnchanged)
{
    MP3LameSettings filtered;
    filtered.HighpassFrequency = 120;
    filtered.HighpassWidth = 40;
    filtered.LowpassFrequency = 17000;
    filtered.LowpassWidth = 1000;
    filtered.Frequency = 12000;
    filtered.Bitrate = 8;
    filtered.ChannelMode = 4;
    filtered.VBRMethod = 4;
    filtered.ATHControl = 3;
    filtered.Emphasis = 1;
    filtered.ErrorProtection = filtered.DifferentBlockTypes = filtered.ISOCompliance = true;
    filtered.BitReservoir = filtered.ShortBlocks = filtered.WriteVBRHeader = false;
    // One hand-filled case with filters, widths and flags away from their defaults, and three
    // cases built from presets.
    const MP3LameSettings cases[] = {filtered, presetSettings(9), presetSettings(1), altPresetSettings(5)};
    for (const MP3LameSettings& s : cases) {
        // The controls start from their defaults, so the round trip only holds because every value
        // in these cases has a matching control item; an unmatched value would leave the default
        // in place, as the next test shows.
        const Mp3ControlValues shown = Mp3ControlsFromSettings(s, Mp3ControlValues{});
        MP3LameSettings back;
        // Quality and ChannelMode are copied in before PutMp3Controls, so the equality check
        // covers them without relying on PutMp3Controls to write them.
        back.Quality = s.Quality;  // the slider puts it as it moves
        back.ChannelMode = s.ChannelMode;
        PutMp3Controls(shown, back);
        // Widths of 0 are shown (and so put back) as our own starting widths.
        MP3LameSettings expected = s;
        if (expected.HighpassWidth == 0)
            expected.HighpassWidth = 5;
        if (expected.LowpassWidth == 0)
            expected.LowpassWidth = 760;
        // Frequency and Bitrate are printed on failure to identify the case.
        EXPECT_EQ(back, expected) << s.Frequency << " " << s.Bitrate;
    }
}

TEST(EncoderOptionTablesTest, ValuesNoControlCarriesLeaveTheControlsAsTheyAre)
{
    Mp3ControlValues shown;
    shown.frequencyIndex = 2;
    shown.bitrateStep = 3;
    shown.vbrBitrateStep = 11;
    MP3LameSettings s;
    s.Frequency = 44000;
    s.Bitrate = 40;
    s.MaxVBRBitrate = 400;
    // 44000, 40 and 400 match no control item, so each control keeps the value it had.
    const Mp3ControlValues c = Mp3ControlsFromSettings(s, shown);
    EXPECT_EQ(c.frequencyIndex, 2);
    EXPECT_EQ(c.bitrateStep, 3);
    EXPECT_EQ(c.vbrBitrateStep, 11);
    // BitrateStepOf returns the control step for a bitrate, or -1 when no step has it; 40 has
    // none, which is why bitrateStep stayed 3 above.
    EXPECT_EQ(BitrateStepOf(128), 9);
    EXPECT_EQ(BitrateStepOf(40), -1);
    EXPECT_EQ(FrequencyItemOf(8000), 0);
    EXPECT_EQ(FrequencyItemOf(44000), -1);
}
