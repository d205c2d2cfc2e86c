// How CreateFile picks the format of a file, refused formats, and the MP3
// frame headers the settings produce.

#include "ToneFixtures.h"

#include "platform/audio/AudioFile2.h"
#include "platform/audio/MP3LameSettings.h"
#include "platform/audio/WavFormatChooser.h"
#include "support/EncodedHeaders.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <QFile>

#include <sndfile.h>

namespace {

// Creates the file with whatever format the writer currently holds and writes half a second of a 1
// kHz CD-rate stereo tone; true only when the create, every block and the status after closing all
// succeed.
bool WriteTone(AudioFile2& writer, const QString& path)
{
    if (writer.CreateFile(path, 0) < 0)
        return false;
    const bool ok = WriteBlocks(writer, ToneBlocks(1000, 0.5, 44100, 2));
    // Status is read after CloseFile, so a failure while finishing the file also makes the write
    // fail.
    writer.CloseFile();
    return ok && writer.Status() == 0;
}

// An unopenable file yields an empty string, which fails every startsWith check below.
QString FormatOfFile(const QString& path)
{
    AudioFile2 reader;
    return reader.OpenFile(path, 0, 1) < 0 ? QString() : reader.FormatString();
}

}

// Ogg is set first and ADPCM last: the .ogg name still gets Ogg Vorbis, the .wav name gets the
// ADPCM settings, and the unknown .take extension falls back to the last format set.
TEST(WriterFormatRuleTest, ExtensionPicksTheFamilyAndOthersTakeTheLastSet)
{
    AudioFile2 writer;
    ASSERT_EQ(writer.SetFormatOggVorbis(44100, 2, 128, 0, 0, -1), 0);
    ASSERT_EQ(writer.SetFormatADPCM(22050, 2), 0);
    ASSERT_TRUE(WriteTone(writer, HomeFile("x.ogg")));
    ASSERT_TRUE(WriteTone(writer, HomeFile("y.wav")));
    ASSERT_TRUE(WriteTone(writer, HomeFile("z.take")));
    EXPECT_TRUE(FormatOfFile(HomeFile("x.ogg")).startsWith("Ogg Vorbis"));
    EXPECT_TRUE(FormatOfFile(HomeFile("y.wav")).startsWith("IMA ADPCM, 22,050 Hz"));
    EXPECT_TRUE(FormatOfFile(HomeFile("z.take")).startsWith("IMA ADPCM"));
}

// With init mode 2 the extension no longer chooses: both names get the last family set, ADPCM,
// even the .ogg file.
TEST(WriterFormatRuleTest, InitMode2WritesTheFamilySetLastWhateverTheName)
{
    AudioFile2 writer;
    writer.SetInitMode(2);
    ASSERT_EQ(writer.SetFormatOggVorbis(44100, 2, 128, 0, 0, -1), 0);
    ASSERT_EQ(writer.SetFormatADPCM(22050, 2), 0);
    ASSERT_TRUE(WriteTone(writer, HomeFile("x.ogg")));
    ASSERT_TRUE(WriteTone(writer, HomeFile("y.wav")));
    EXPECT_TRUE(FormatOfFile(HomeFile("x.ogg")).startsWith("IMA ADPCM"));
    EXPECT_TRUE(FormatOfFile(HomeFile("y.wav")).startsWith("IMA ADPCM"));
}

// Each encoder keeps its own settings while other setters run, so the MP3 file still shows the
// LAME rate and bitrate after MP2 and WMA were set.
TEST(WriterFormatRuleTest, EncodersKeepTheirLastSettingsAcrossOtherSetters)
{
    AudioFile2 writer;
    MP3LameSettings lame;
    lame.Frequency = 32000;
    lame.Bitrate = 96;
    lame.Channels = 1;
    ASSERT_EQ(writer.SetFormatMP3Lame(lame), 0);
    // Changing the local struct after SetFormatMP3Lame must not reach the file, which is checked
    // below to stay at 96 kbps.
    lame.Bitrate = 320;  // the writer holds a copy
    ASSERT_EQ(writer.SetFormatMP2(48000, 256, 2), 0);
    ASSERT_EQ(writer.SetFormatWMA(10), 0);
    ASSERT_TRUE(WriteTone(writer, HomeFile("a.mp3")));
    ASSERT_TRUE(WriteTone(writer, HomeFile("a.mp2")));
    ASSERT_TRUE(WriteTone(writer, HomeFile("a_10.wma")));
    const auto mp3 = AudioFrameHeader(ReadWholeFile(HomeFile("a.mp3")));
    ASSERT_TRUE(mp3);
    EXPECT_EQ(mp3->rate, 32000);
    EXPECT_EQ(mp3->kbps, 96);
    // One channel gives frame header mode 3, the MPEG single-channel mode.
    EXPECT_EQ(mp3->mode, 3);
    const auto mp2 = FirstFrameHeader(ReadWholeFile(HomeFile("a.mp2")));
    ASSERT_TRUE(mp2);
    EXPECT_EQ(mp2->layer, 2);
    EXPECT_EQ(mp2->rate, 48000);
    EXPECT_EQ(mp2->kbps, 256);
    EXPECT_EQ(mp2->mode, 0);
    // WMA profile 10 writes a 22,050 Hz file.
    EXPECT_TRUE(FormatOfFile(HomeFile("a_10.wma")).startsWith("Windows Media Audio V2, 22,050 Hz"));
}

// A fresh writer reports 44100 Hz, stereo, 16 bit and raw compression 1, and each extension then
// writes its family's defaults, such as 128 kbps for MP3.
TEST(WriterFormatRuleTest, FreshObjectWritesEachFamilysDefaults)
{
    AudioFile2 writer;
    EXPECT_EQ(writer.SampleRate(), 44100);
    EXPECT_EQ(writer.Channels(), 2);
    EXPECT_EQ(writer.BitsPerSample(), 16);
    EXPECT_EQ(writer.RawCompression(), 1);
    ASSERT_TRUE(WriteTone(writer, HomeFile("d.wav")));
    ASSERT_TRUE(WriteTone(writer, HomeFile("d.mp3")));
    ASSERT_TRUE(WriteTone(writer, HomeFile("d.vox")));
    ASSERT_TRUE(WriteTone(writer, HomeFile("d.g721")));
    EXPECT_TRUE(FormatOfFile(HomeFile("d.wav")).startsWith("PCM 16 bit, 44,100 Hz"));
    const auto mp3 = AudioFrameHeader(ReadWholeFile(HomeFile("d.mp3")));
    ASSERT_TRUE(mp3);
    EXPECT_EQ(mp3->rate, 44100);
    EXPECT_EQ(mp3->kbps, 128);
    // Each headerless default is what the reader assumes for its extension.
    EXPECT_EQ(ReadAll(HomeFile("d.vox")).sampleRate, 8000);
    // G.721 is checked by its decoded tone, which must stay within 10 Hz of the 1 kHz input.
    EXPECT_NEAR(DominantFrequency(ReadAll(HomeFile("d.g721"))), 1000, 10);
}

// A refused setter empties the format text but leaves the earlier sample rate, so the G.726 setter
// can take the 8000 Hz left by the RAW setter.
TEST(WriterFormatRuleTest, CurrentFormatFollowsTheLastSetterAndSurvivesARefusal)
{
    AudioFile2 writer;
    ASSERT_EQ(writer.SetFormatRAW(2, 8000, 1, 16), 0);
    // RAW compression 2 is the A-Law case, as the format string below shows.
    EXPECT_EQ(writer.RawCompression(), 2);
    EXPECT_EQ(writer.SampleRate(), 8000);
    EXPECT_EQ(writer.FormatString().toStdString(), "A-Law, 8,000 Hz, Mono");
    EXPECT_LT(writer.SetFormatGSM(44100), 0);
    EXPECT_TRUE(writer.FormatString().isEmpty());
    EXPECT_EQ(writer.SampleRate(), 8000);
    ASSERT_EQ(writer.SetFormatG726(writer.SampleRate(), 4), 0);
    EXPECT_EQ(writer.FormatString().toStdString(), "G.726 ADPCM 4 bit, 8,000 Hz, 32 kbps, Mono");
}

// Each refused setter, on its own fresh writer, must return a negative value, leave the format
// text empty, make CreateFile fail and leave no file behind.
TEST(WriterFormatRuleTest, RefusedFormatsGiveEmptyTextAndAFailingCreate)
{
    struct Refused {
        const char* what;
        const char* fileName;
        std::function<int(AudioFile2&)> set;
    };
    const Refused refused[] = {
        {"GSM off 8 kHz", "r.wav", [](AudioFile2& f) { return f.SetFormatGSM(44100); }},
        {"PCM 12 bit", "r.wav", [](AudioFile2& f) { return f.SetFormatPCM(44100, 2, 12); }},
        {"ADPCM 3 channels", "r.wav", [](AudioFile2& f) { return f.SetFormatADPCM(44100, 3); }},
        {"G.726 6 bit", "r.g726", [](AudioFile2& f) { return f.SetFormatG726(8000, 6); }},
        {"G.723 4 bit", "r.g723", [](AudioFile2& f) { return f.SetFormatG723(8000, 4); }},
        {"G.721 off 8 kHz", "r.g721", [](AudioFile2& f) { return f.SetFormatG721(44100); }},
        {"RAW compression 4", "r.raw", [](AudioFile2& f) { return f.SetFormatRAW(4, 8000, 1, 16); }},
        {"RAW PCM 8 bit", "r.raw", [](AudioFile2& f) { return f.SetFormatRAW(1, 8000, 1, 8); }},
        {"MP3 at 44.1 kHz, 24 kbps", "r.mp3", [](AudioFile2& f) { return f.SetFormatMP3(44100, 24, 2); }},
        {"MP3 at 11 Hz", "r.mp3", [](AudioFile2& f) { return f.SetFormatMP3(11, 128, 2); }},
        {"MP2 at 8 kHz", "r.mp2", [](AudioFile2& f) { return f.SetFormatMP2(8000, 192, 2); }},
        {"MP2 mode 6", "r.mp2", [](AudioFile2& f) { return f.SetFormatMP2(44100, 192, 6); }},
        {"Ogg 3 kbps", "r.ogg", [](AudioFile2& f) { return f.SetFormatOggVorbis(44100, 2, 3, 0, 0, -1); }},
        {"Ogg quality 1001", "r.ogg", [](AudioFile2& f) { return f.SetFormatOggVorbis(44100, 2, 128, 0, 0, 1001); }},
        {"WMA profile 52", "r.wma", [](AudioFile2& f) { return f.SetFormatWMA(52); }},
        {"VOX at 96 kHz", "r.vox", [](AudioFile2& f) { return f.SetFormatVOX(96000); }},
    };
    for (const Refused& r : refused) {
        // A fresh writer per row keeps a format accepted earlier from letting CreateFile succeed.
        AudioFile2 writer;
        EXPECT_LT(r.set(writer), 0) << r.what;
        EXPECT_TRUE(writer.FormatString().isEmpty()) << r.what;
        EXPECT_LT(writer.CreateFile(HomeFile(r.fileName), 0), 0) << r.what;
        EXPECT_FALSE(QFile::exists(HomeFile(r.fileName))) << r.what;
    }
}

// Availability is answered for bitrate arguments without setting a format: 128 kbps at 44100 Hz
// passes, while 320 kbps at 8000 Hz and 8 kbps at 44100 Hz are refused.
TEST(WriterFormatRuleTest, OggAvailabilityAnswersForBitRateFormats)
{
    AudioFile2 writer;
    EXPECT_TRUE(writer.IsAvailableFormatOggVorbis(44100, 2, 128, 0, 0));
    EXPECT_TRUE(writer.IsAvailableFormatOggVorbis(44100, 2, 128, 96, 160));
    EXPECT_FALSE(writer.IsAvailableFormatOggVorbis(8000, 2, 320, 0, 0));
    EXPECT_FALSE(writer.IsAvailableFormatOggVorbis(44100, 2, 8, 0, 0));
}

TEST(WriterFormatRuleTest, Mp3HeadersReflectRateBitRateModeAndEmphasis)
{
    // Each row holds the LAME settings first and then the expected header version, mode and
    // emphasis code; version 1 appears at 32 to 48 kHz, 2 at 22050 Hz and 25 at 8000 Hz.
    struct Mp3Case {
        int frequency, bitrate, channels, channelMode, emphasis;
        int version, mode, emphasisCode;
    };
    const Mp3Case cases[] = {
        {44100, 128, 2, 1, 0, 1, 0, 0},
        {48000, 192, 2, 4, 1, 1, 2, 1},
        {22050, 64, 1, 0, 2, 2, 3, 3},
        {8000, 16, 1, 0, 0, 25, 3, 0},
        {32000, 256, 2, 2, 0, 1, 1, 0},
    };
    for (const Mp3Case& c : cases) {
        MP3LameSettings s;
        s.Frequency = c.frequency;
        s.Bitrate = c.bitrate;
        s.Channels = int16_t(c.channels);
        s.ChannelMode = int16_t(c.channelMode);
        s.Emphasis = c.emphasis;
        // A new writer per row keeps settings from the previous row out of the file.
        AudioFile2 writer;
        ASSERT_EQ(writer.SetFormatMP3Lame(s), 0) << c.frequency << " " << c.bitrate;
        ASSERT_TRUE(WriteTone(writer, HomeFile("h.mp3")));
        const auto h = AudioFrameHeader(ReadWholeFile(HomeFile("h.mp3")));
        ASSERT_TRUE(h);
        EXPECT_EQ(h->layer, 3);
        EXPECT_EQ(h->version, c.version) << c.frequency;
        EXPECT_EQ(h->rate, c.frequency);
        EXPECT_EQ(h->kbps, c.bitrate) << c.frequency;
        // Joint stereo may pick plain stereo frames; ask only for the
        // modes LAME keeps.
        if (c.channelMode != 2) {
            EXPECT_EQ(h->mode, c.mode) << c.frequency;
        }
        EXPECT_EQ(h->emphasis, c.emphasisCode) << c.frequency;
    }
}

// A chooser script returning nullopt acts as a cancel: chosen becomes false and the MP3 format
// stays; a script returning a WavOutput is applied and sees the current 44100 Hz format.
TEST(WriterFormatRuleTest, FormatFromMenuTakesTheChoiceAndCancelChangesNothing)
{
    AudioFile2 writer;
    ASSERT_EQ(writer.SetFormatMP3(44100, 128, 2), 0);
    const QString before = writer.FormatString();
    WavFormatChooser::SetScript([](const WavOutput&) { return std::nullopt; });
    bool chosen = true;
    writer.SetFormatFromMenu(chosen);
    EXPECT_FALSE(chosen);
    EXPECT_EQ(writer.FormatString(), before);

    WavOutput seen{};
    WavFormatChooser::SetScript([&seen](const WavOutput& current) {
        seen = current;
        return WavOutput{SF_FORMAT_WAV | SF_FORMAT_IMA_ADPCM, 11025, 1};
    });
    EXPECT_EQ(writer.SetFormatFromMenu(chosen), 0);
    // The script is reset to an empty function so its scripted answer does not stay in place after
    // this test.
    WavFormatChooser::SetScript({});
    EXPECT_TRUE(chosen);
    EXPECT_EQ(seen.sampleRate, 44100);
    EXPECT_EQ(writer.FormatString().toStdString(), "IMA ADPCM, 11,025 Hz, Mono");
    // The unknown .take extension takes the format chosen from the menu.
    ASSERT_TRUE(WriteTone(writer, HomeFile("menu.take")));
    EXPECT_TRUE(FormatOfFile(HomeFile("menu.take")).startsWith("IMA ADPCM, 11,025 Hz"));
}
