/*
 * Checks the MP3 encoder settings against the value lists the MP3 dialogs offer and against the
 * writer. The default object, every preset and every alternative preset must fall inside those
 * lists and be accepted by SetFormatMP3Lame. Some presets are pinned to LAME's own values. Text
 * read from a LAME-style command line is mapped onto the members and clamped into the same lists,
 * while unknown or malformed options change nothing. A last test encodes a short block with each
 * WMA profile and reopens the file to compare its rate and channels with the profile table.
 */
#include "platform/audio/AudioFile2.h"
#include "platform/audio/MP3LameSettings.h"
#include "platform/audio/WmaProfiles.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace {

// Whether a settings object holds values every list of the MP3 dialogs shows.
bool InDialogDomains(const MP3LameSettings& s)
{
    // Frequency must equal one of these nine rates exactly; a rate such as 22,000 fails.
    const std::set<int> rates = {8000, 11025, 12000, 16000, 22050, 24000, 32000, 44100, 48000};
    // Every bound is inclusive. VBRMethod may be -1, the value the constant-bitrate presets below
    // carry.
    return rates.count(s.Frequency) && s.Bitrate >= 8 && s.Bitrate <= 320 && s.MaxVBRBitrate >= 8
        && s.MaxVBRBitrate <= 320 && s.Channels >= 1 && s.Channels <= 2 && s.ChannelMode >= 0 && s.ChannelMode <= 4
        && s.Quality >= 0 && s.Quality <= 9 && s.VBRMethod >= -1 && s.VBRMethod <= 4 && s.VBRQuality >= 0
        && s.VBRQuality <= 9 && s.ABRBitrate >= 0 && s.ABRBitrate <= 320 && s.HighpassFrequency <= 48000
        && s.LowpassFrequency <= 48000 && s.HighpassWidth >= 0 && s.HighpassWidth <= 48000 && s.LowpassWidth >= 0
        && s.LowpassWidth <= 48000 && s.ATHControl >= 0 && s.ATHControl <= 3 && s.Emphasis >= 0 && s.Emphasis <= 2;
}

}

TEST(MP3LameSettingsTest, EveryPresetGivesValuesTheDialogsShowAndLameEncodes)
{
    // The default object comes first, then presets 1 to 11, then alt presets 1 to 5: 17 objects in
    // all. In the messages, index 0 is the default, 1–11 are presets and 12–16 are alt presets.
    std::vector<MP3LameSettings> all = {MP3LameSettings{}};
    for (int p = 1; p <= 11; ++p) {
        MP3LameSettings s;
        s.ApplyPreset(p);
        all.push_back(s);
    }
    for (int p = 1; p <= 5; ++p) {
        MP3LameSettings s;
        s.ApplyAltPreset(p);
        all.push_back(s);
    }
    for (size_t i = 0; i < all.size(); ++i) {
        EXPECT_TRUE(InDialogDomains(all[i])) << i;
        AudioFile2 writer;
        // Each object must be accepted as an MP3 format with status 0; otherwise ErrorText names
        // the cause.
        EXPECT_EQ(writer.SetFormatMP3Lame(all[i]), 0) << i << " " << writer.ErrorText().toStdString();
    }
    // Presets differ from each other; out-of-range numbers change nothing.
    EXPECT_NE(all[1], all[9]);
    // all[1] and all[9] above are presets 1 and 9. Here, 12 and 0 lie just outside the preset and
    // alt-preset ranges and must leave a fresh object equal to the default.
    MP3LameSettings untouched;
    untouched.ApplyPreset(12);
    untouched.ApplyAltPreset(0);
    EXPECT_EQ(untouched, MP3LameSettings{});
}

TEST(MP3LameSettingsTest, PresetsCarryLamesOwnValues)
{
    MP3LameSettings insane;
    insane.ApplyAltPreset(5);
    // Alt preset 5 is constant 320 kbit/s, marked by VBRMethod -1. Alt preset 4 uses method 3 at
    // the best VBR quality, 0, and alt preset 2 uses quality 2. Preset 1 is 8 kHz mono.
    EXPECT_EQ(insane.VBRMethod, -1);
    EXPECT_EQ(insane.Bitrate, 320);
    MP3LameSettings extreme;
    extreme.ApplyAltPreset(4);
    EXPECT_EQ(extreme.VBRMethod, 3);
    EXPECT_EQ(extreme.VBRQuality, 0);
    MP3LameSettings standard;
    standard.ApplyAltPreset(2);
    EXPECT_EQ(standard.VBRQuality, 2);
    MP3LameSettings phone;
    phone.ApplyPreset(1);
    EXPECT_EQ(phone.Frequency, 8000);
    EXPECT_EQ(phone.Channels, 1);
}

TEST(MP3LameSettingsTest, CommandLineIsReadIntoTheMembers)
{
    // Command-line text paired with a predicate the parsed object must satisfy.
    struct Line {
        const char* text;
        std::function<bool(const MP3LameSettings&)> holds;
    };
    // The mappings pinned below: -m s gives ChannelMode 1 with two channels, -m d gives 4, -V
    // gives method 0, --vbr-old gives 1 and --abr gives 4. Frequencies are given in kHz and
    // multiplied by 1,000.
    const Line lines[] = {
        {"", [](const MP3LameSettings& s) { return s == MP3LameSettings{}; }},
        {"-b 192 -m s -q 2", [](const auto& s) { return s.Bitrate == 192 && s.Channels == 2 && s.ChannelMode == 1 && s.Quality == 2; }},
        {"-m m --resample 22.05", [](const auto& s) { return s.Channels == 1 && s.Frequency == 22050; }},
        {"-m d", [](const auto& s) { return s.ChannelMode == 4; }},
        {"-V 2 -B 256", [](const auto& s) { return s.VBRMethod == 0 && s.VBRQuality == 2 && s.MaxVBRBitrate == 256; }},
        {"--vbr-old -V 4", [](const auto& s) { return s.VBRMethod == 1 && s.VBRQuality == 4; }},
        {"--abr 160", [](const auto& s) { return s.VBRMethod == 4 && s.ABRBitrate == 160; }},
        {"--lowpass 16 --lowpass-width 0.5 --highpass 0.1", [](const auto& s) {
             // --lowpass 16 becomes 16,000 Hz, a width of 0.5 becomes 500 and --highpass 0.1
             // becomes 100.
             return s.LowpassFrequency == 16000 && s.LowpassWidth == 500 && s.HighpassFrequency == 100; }},
        {"-e c -p -t --nores --noshort -d -F --strictly-enforce-ISO", [](const auto& s) {
             return s.Emphasis == 2 && s.ErrorProtection && !s.WriteVBRHeader && !s.BitReservoir && !s.ShortBlocks
                 && s.DifferentBlockTypes && s.EnforceMinBitrate && s.ISOCompliance; }},
        {"--noath", [](const auto& s) { return s.ATHControl == 2; }},
        {"--preset cd", [](const auto& s) { return s.Bitrate == 192 && s.VBRMethod == -1; }},
        {"--alt-preset fast extreme", [](const auto& s) { return s.VBRMethod == 3 && s.VBRQuality == 0; }},
        // Clamped into the dialogs' domains.
        {"-b 9999 -q 42 -V -3 --resample 7", [](const auto& s) {
             // -b 9999 is clamped to 320, -q 42 to 9 and -V -3 to 0. A resample to 7 kHz rises to
             // 8,000, the lowest listed rate.
             return s.Bitrate == 320 && s.Quality == 9 && s.VBRQuality == 0 && s.Frequency == 8000; }},
        {"--lowpass 1e308 --abr 100000", [](const auto& s) { return s.LowpassFrequency == 48000 && s.ABRBitrate == 320; }},
        // Unknown options, missing or bad values, shell text: ignored.
        {"--bogus 5 -b -q x ; rm -rf / `reboot` $(id) -b", [](const auto& s) { return s == MP3LameSettings{}; }},
    };
    // Every parsed object, including the clamped and the ignored ones, must also pass the
    // dialog-range check.
    for (const Line& line : lines) {
        MP3LameSettings s;
        s.ApplyCommandLine(line.text);
        EXPECT_TRUE(line.holds(s)) << line.text;
        EXPECT_TRUE(InDialogDomains(s)) << line.text;
    }
}

TEST(WmaProfilesTest, EveryProfileEncodes)
{
    // Profiles are numbered 0 to kWmaProfileCount - 1; the last two checks require WmaProfileAt to
    // return null just outside that range.
    for (int p = 0; p < kWmaProfileCount; ++p) {
        AudioFile2 writer;
        ASSERT_EQ(writer.SetFormatWMA(p), 0) << p;
        const QString path = HomeFile(QString("p%1.wma").arg(p));
        ASSERT_EQ(writer.CreateFile(path, 0), 0) << p << " " << writer.ErrorText().toStdString();
        AudioBlock block;
        // 44,100 × 2 / 10 = 8,820 samples of constant value 1000; the block's rate and channels
        // are left as constructed.
        block.samples.assign(44100 * 2 / 10, 1000);
        EXPECT_TRUE(writer.WriteArray(block)) << p;
        writer.CloseFile();
        // Status is read after CloseFile, so a failure during the close also fails the test.
        EXPECT_EQ(writer.Status(), 0) << p << " " << writer.ErrorText().toStdString();
        AudioFile2 reader;
        // The reopened file must match the profile's table entry, so a profile encoded at another
        // rate or channel count fails.
        ASSERT_EQ(reader.OpenFile(path, 0, 1), 0) << p;
        EXPECT_EQ(reader.SampleRate(), WmaProfileAt(p)->sampleRate) << p;
        EXPECT_EQ(reader.Channels(), WmaProfileAt(p)->channels) << p;
    }
    EXPECT_FALSE(WmaProfileAt(-1));
    EXPECT_FALSE(WmaProfileAt(kWmaProfileCount));
}
