// Every output format: a generated tone written through AudioFile2 and read
// back through AudioFile2 keeps its rate, channels, length and frequency.

#include "AudioFixtures.h"
#include "ToneFixtures.h"

#include "platform/audio/AudioFile2.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <QFile>

#include <sndfile.h>

#include <functional>

namespace {

// One output format: the row's name, the file it writes, the setter that selects the format, and
// the rate and channels expected from both the writer and the file read back.
struct RoundTrip {
    const char* name;
    const char* fileName;
    std::function<int(AudioFile2&)> setFormat;
    int rate;
    int channels;
};

// Input is CD audio: each row also checks the resampling and mixing to the
// output's format.
const RoundTrip kRoundTrips[] = {
    {"WavPcm16", "pcm.wav", [](AudioFile2& f) { return f.SetFormatPCM(44100, 2, 16); }, 44100, 2},
    {"WavPcm8Mono", "pcm8.wav", [](AudioFile2& f) { return f.SetFormatPCMFreq(22050, 1, 8); }, 22050, 1},
    {"WavPcm24", "pcm24.wav", [](AudioFile2& f) { return f.SetFormatPCM(48000, 2, 24); }, 48000, 2},
    {"ImaAdpcm", "adpcm.wav", [](AudioFile2& f) { return f.SetFormatADPCM(22050, 2); }, 22050, 2},
    {"Gsm", "gsm.wav", [](AudioFile2& f) { return f.SetFormatGSM(8000); }, 8000, 1},
    {"Vox", "tone.vox", [](AudioFile2& f) { return f.SetFormatVOX(8000); }, 8000, 1},
    {"RawPcm", "tone.raw", [](AudioFile2& f) { return f.SetFormatRAW(1, 44100, 2, 16); }, 44100, 2},
    {"G721", "tone.g721", [](AudioFile2& f) { return f.SetFormatG721(8000); }, 8000, 1},
    {"G723", "tone.g723", [](AudioFile2& f) { return f.SetFormatG723(8000, 3); }, 8000, 1},
    {"G726", "tone.g726", [](AudioFile2& f) { return f.SetFormatG726(8000, 4); }, 8000, 1},
    {"Mp3Stereo", "tone.mp3", [](AudioFile2& f) { return f.SetFormatMP3(44100, 128, 2); }, 44100, 2},
    {"Mp3MonoLowRate", "mono.mp3", [](AudioFile2& f) { return f.SetFormatMP3(22050, 64, 1); }, 22050, 1},
    {"Mp2", "tone.mp2", [](AudioFile2& f) { return f.SetFormatMP2(48000, 192, 3); }, 48000, 2},
    {"Mp2Mono", "mono.mp2", [](AudioFile2& f) { return f.SetFormatMP2(32000, 96, 1); }, 32000, 1},
    {"OggBitrate", "tone.ogg", [](AudioFile2& f) { return f.SetFormatOggVorbis(44100, 2, 128, 0, 0, -1); }, 44100, 2},
    {"OggQuality", "q.ogg", [](AudioFile2& f) { return f.SetFormatOggVorbis(22050, 1, 128, 0, 0, 500); }, 22050, 1},
    {"Wma", "tone.wma", [](AudioFile2& f) { return f.SetFormatWMA(39); }, 44100, 2},
    {"WmaMono", "mono.wma", [](AudioFile2& f) { return f.SetFormatWMA(23); }, 44100, 1},
};

// Failure messages print only the row's name instead of the whole struct.
void PrintTo(const RoundTrip& c, std::ostream* os)
{
    *os << c.name;
}

class WriterRoundTripTest : public ::testing::TestWithParam<RoundTrip> {};

}

TEST_P(WriterRoundTripTest, ToneSurvives)
{
    const RoundTrip& c = GetParam();
    const QString path = HomeFile(c.fileName);
    AudioFile2 writer;
    // A setter must return 0; otherwise the writer's error text is printed with the failure.
    ASSERT_EQ(c.setFormat(writer), 0) << writer.ErrorText().toStdString();
    EXPECT_FALSE(writer.FormatString().isEmpty());
    EXPECT_EQ(writer.SampleRate(), c.rate);
    EXPECT_EQ(writer.Channels(), c.channels);

    ASSERT_EQ(writer.CreateFile(path, 0), 0) << writer.ErrorText().toStdString();
    // After CreateFile the writer's PCM rate and channels must already match the expected output.
    EXPECT_EQ(writer.PCMSampleRate(), c.rate);
    EXPECT_EQ(writer.PCMChannels(), c.channels);
    // The input is declared as CD audio, so every row also converts from 44100 Hz stereo.
    writer.SetInputFormat(44100, 2);
    // Two seconds of a 1 kHz tone; for an 8000 Hz output that is 16000 frames.
    ASSERT_TRUE(WriteBlocks(writer, ToneBlocks(1000, 2.0, 44100, 2)));
    writer.CloseFile();
    ASSERT_EQ(writer.Status(), 0) << writer.ErrorText().toStdString();

    const DecodedAudio back = ReadAll(path);
    ASSERT_TRUE(back.opened);
    EXPECT_EQ(back.sampleRate, c.rate);
    EXPECT_EQ(back.channels, c.channels);
    // Codec delay and frame padding add a little; nothing may be lost.
    EXPECT_NEAR(back.frames(), 2 * c.rate, 0.06 * c.rate);
    EXPECT_NEAR(DominantFrequency(back), 1000.0, 10.0);
}

// Test names come from each row's name, so a failing row is named, for example,
// EveryFormat/WriterRoundTripTest.ToneSurvives/Mp3Stereo.
INSTANTIATE_TEST_SUITE_P(EveryFormat, WriterRoundTripTest, ::testing::ValuesIn(kRoundTrips),
    [](const auto& info) { return std::string(info.param.name); });

// DSP is G.721 in WAV as libsndfile writes it (format tag 0x0040, codewords
// packed from the lowest bit up). Our reader must decode it as libsndfile's
// own decoder does: read with the opposite packing, the tone is still near
// 1 kHz but every sample is wrong (RMS 0.35 of full scale against 0.03).
TEST(WriterRoundTripTest, DspIsG721InWavAt8000HzMono)
{
    const QString path = HomeFile("dsp.wav");
    AudioFile2 writer;
    ASSERT_EQ(writer.SetFormatDSP(), 0);
    ASSERT_EQ(writer.CreateFile(path, 0), 0);
    // The input is CD-rate stereo; the expected 8000 Hz mono output means the writer converts it.
    ASSERT_TRUE(WriteBlocks(writer, ToneBlocks(1000, 2.0, 44100, 2)));
    writer.CloseFile();

    const DecodedAudio back = ReadAll(path);
    ASSERT_TRUE(back.opened);
    EXPECT_EQ(back.sampleRate, 8000);
    EXPECT_EQ(back.channels, 1);
    // Two seconds at 8000 Hz give 16000 frames, with 200 allowed either way.
    EXPECT_NEAR(back.frames(), 16000, 200);
    EXPECT_NEAR(DominantFrequency(back), 1000.0, 10.0);

    // libsndfile opens the same file independently so its decoding can serve as the reference for
    // our reader.
    SF_INFO info{};
    SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_READ, &info);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(info.format, SF_FORMAT_WAV | SF_FORMAT_G721_32);
    // The file is mono, so one sample per frame is enough for the buffer.
    std::vector<int16_t> reference(size_t(info.frames));
    sf_readf_short(file, reference.data(), info.frames);
    sf_close(file);
    EXPECT_LE(RmsDifference(reference, back.samples), 0.05);
}

// Writing at exactly the input's format must involve no conversion, so every sample read back
// equals the one written.
TEST(WriterRoundTripTest, PcmAtTheInputFormatKeepsEverySample)
{
    const QString path = HomeFile("same.wav");
    // Blocks of 1000 frames leave a last block of 50, so a short final block is covered as well.
    const std::vector<AudioBlock> blocks = ToneBlocks(440, 0.5, 44100, 2, 1000);
    AudioFile2 writer;
    ASSERT_EQ(writer.SetFormatPCM(44100, 2, 16), 0);
    ASSERT_EQ(writer.CreateFile(path, 0), 0);
    ASSERT_TRUE(WriteBlocks(writer, blocks));
    writer.CloseFile();

    std::vector<int16_t> written;
    for (const AudioBlock& b : blocks)
        written.insert(written.end(), b.samples.begin(), b.samples.end());
    EXPECT_EQ(ReadAll(path).samples, written);
}

// A 16 kHz mono ADPCM file serves as a template: SetFormatFromFile must copy its format text, and
// a later CD-rate stereo write is converted to 16000 Hz mono.
TEST(WriterRoundTripTest, TemplateWavGivesItsFormat)
{
    const QString templ = HomeFile("template.wav");
    AudioFile2 maker;
    ASSERT_EQ(maker.SetFormatADPCM(16000, 1), 0);
    ASSERT_EQ(maker.CreateFile(templ, 0), 0);
    ASSERT_TRUE(WriteBlocks(maker, ToneBlocks(1000, 0.2, 16000, 1)));
    maker.CloseFile();

    AudioFile2 writer;
    ASSERT_EQ(writer.SetFormatFromFile(templ), 0);
    EXPECT_EQ(writer.FormatString(), maker.FormatString());
    ASSERT_EQ(writer.CreateFile(HomeFile("out_ACM.wav"), 0), 0);
    ASSERT_TRUE(WriteBlocks(writer, ToneBlocks(1000, 1.0, 44100, 2)));
    writer.CloseFile();
    const DecodedAudio back = ReadAll(HomeFile("out_ACM.wav"));
    EXPECT_EQ(back.sampleRate, 16000);
    EXPECT_EQ(back.channels, 1);
    EXPECT_NEAR(DominantFrequency(back), 1000.0, 10.0);

    // Not a WAV file: refused, and a WAV created next fails.
    ASSERT_TRUE(WriteWholeFile(HomeFile("fake.wav"), "RIFF but not really"));
    // A failed template read empties the format, so the following CreateFile fails with an error
    // naming the file as not a WAV file.
    EXPECT_LT(writer.SetFormatFromFile(HomeFile("fake.wav")), 0);
    EXPECT_TRUE(writer.FormatString().isEmpty());
    EXPECT_LT(writer.CreateFile(HomeFile("next.wav"), 0), 0);
    EXPECT_TRUE(writer.ErrorText().contains("not a WAV file")) << writer.ErrorText().toStdString();
}

// Blocks at 22050 Hz mono and then 48000 Hz stereo go into one 44100 Hz stereo file; each second
// is converted, giving about 88200 frames and an unchanged 1 kHz tone.
TEST(WriterRoundTripTest, BlocksOfAnotherFormatMidStreamAreConverted)
{
    const QString path = HomeFile("mixed.wav");
    AudioFile2 writer;
    ASSERT_EQ(writer.SetFormatPCM(44100, 2, 16), 0);
    ASSERT_EQ(writer.CreateFile(path, 0), 0);
    ASSERT_TRUE(WriteBlocks(writer, ToneBlocks(1000, 1.0, 22050, 1)));
    ASSERT_TRUE(WriteBlocks(writer, ToneBlocks(1000, 1.0, 48000, 2)));
    writer.CloseFile();
    const DecodedAudio back = ReadAll(path);
    EXPECT_NEAR(back.frames(), 2 * 44100, 200);
    EXPECT_NEAR(DominantFrequency(back), 1000.0, 10.0);
}
