// Round trips through the reader: each input type written by a real encoder
// opens with its rate, channels and length, and gives back what was written.

#include "AudioFixtures.h"

#include "platform/audio/AudioFile2.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sndfile.h>

#include <cstring>
#include <functional>

namespace {

// One row per input type: how to write the fixture and what the reader must report back for it.
struct ReaderCase {
    const char* name;
    const char* fileName;
    int rate;
    int channels;
    // Writes the interleaved samples to the path and returns false on failure, which SetUp turns
    // into a fatal assertion.
    std::function<bool(const QString&, const std::vector<int16_t>&)> write;
    bool lossless;        // samples come back equal (within 8-bit rounding)
    bool exactLength;     // Length right at open
    double maxRms;        // allowed difference, fraction of full scale
};

// Frames per channel in every fixture, e.g. 3.75 s at 8000 Hz or 0.625 s at 48000 Hz.
constexpr int kFrames = 30000;

// The returned writer captures format, rate and channels by value, so it holds no references once
// the table is built.
auto Snd(int format, int rate, int channels)
{
    return [=](const QString& p, const std::vector<int16_t>& s) { return WriteSndfile(p, format, rate, channels, s); };
}
// A codeSize of 0 leaves the code size unset, as for every encoder but g726.
auto Ff(const char* container, const char* encoder, int rate, int channels, int bitRate, int codeSize = 0)
{
    return [=](const QString& p, const std::vector<int16_t>& s) {
        return WriteWithFfmpeg(p, container, encoder, rate, channels, bitRate, s, codeSize);
    };
}

// Rows that share a writer (Raw and Pcm, Vox and Adpcm, G721 and G726) differ only in the file
// name, so each name, including the upper-case ".PCM", is opened once; an empty container writes
// bare packets with no header.
const ReaderCase kCases[] = {
    {"WavPcm16", "a.wav", 44100, 2, Snd(SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 2), true, true, 0.0},
    {"WavPcmU8", "a.wav", 22050, 1, Snd(SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 22050, 1), true, true, 0.005},
    {"WavPcm24", "a.wav", 48000, 2, Snd(SF_FORMAT_WAV | SF_FORMAT_PCM_24, 48000, 2), true, true, 0.0},
    {"WavPcm32", "a.wav", 44100, 1, Snd(SF_FORMAT_WAV | SF_FORMAT_PCM_32, 44100, 1), true, true, 0.0},
    {"WavFloat", "a.wav", 44100, 2, Snd(SF_FORMAT_WAV | SF_FORMAT_FLOAT, 44100, 2), true, true, 0.0001},
    {"WavImaAdpcm", "a.wav", 22050, 2, Snd(SF_FORMAT_WAV | SF_FORMAT_IMA_ADPCM, 22050, 2), false, false, 0.03},
    {"WavMsAdpcm", "a.wav", 22050, 1, Snd(SF_FORMAT_WAV | SF_FORMAT_MS_ADPCM, 22050, 1), false, false, 0.03},
    {"WavGsm", "a.wav", 8000, 1, Snd(SF_FORMAT_WAV | SF_FORMAT_GSM610, 8000, 1), false, false, 0.1},
    // 0.031 when the codewords are unpacked as libsndfile packs them, 0.049
    // the other way round.
    {"WavG721", "a.wav", 8000, 1, Snd(SF_FORMAT_WAV | SF_FORMAT_G721_32, 8000, 1), false, false, 0.04},
    {"WavALaw", "a.wav", 8000, 1, Snd(SF_FORMAT_WAV | SF_FORMAT_ALAW, 8000, 1), true, true, 0.005},
    {"WavMuLaw", "a.wav", 8000, 2, Snd(SF_FORMAT_WAV | SF_FORMAT_ULAW, 8000, 2), true, true, 0.005},
    {"Mp3Cbr", "a.mp3", 44100, 2,
     [](const QString& p, const std::vector<int16_t>& s) { return WriteMp3(p, 44100, 2, 128, s); }, false, true, 0.05},
    {"Mp3VbrXing", "a.mp3", 32000, 1,
     [](const QString& p, const std::vector<int16_t>& s) { return WriteMp3(p, 32000, 1, 0, s); }, false, true, 0.05},
    {"Mp3VbrBare", "a.mp3", 44100, 2,
     [](const QString& p, const std::vector<int16_t>& s) { return WriteMp3(p, 44100, 2, 0, s, false); }, false, false, 0.05},
    {"Mp2", "a.mp2", 48000, 2, Ff("mp2", "mp2", 48000, 2, 192000), false, false, 0.05},
    {"Mpeg", "a.mpeg", 44100, 2, Ff("mpeg", "mp2", 44100, 2, 192000), false, false, 0.05},
    {"OggVorbis", "a.ogg", 44100, 2,
     [](const QString& p, const std::vector<int16_t>& s) { return WriteOggVorbis(p, 44100, 2, 128, s); }, false, true, 0.05},
    {"Wma", "a.wma", 44100, 2, Ff("asf", "wmav2", 44100, 2, 128000), false, false, 0.08},
    {"Avi", "a.avi", 22050, 2, Ff("avi", "pcm_s16le", 22050, 2, 0), true, false, 0.0},
    {"Raw", "a.raw", 44100, 2, Snd(SF_FORMAT_RAW | SF_FORMAT_PCM_16, 44100, 2), true, true, 0.0},
    {"Pcm", "a.PCM", 44100, 2, Snd(SF_FORMAT_RAW | SF_FORMAT_PCM_16, 44100, 2), true, true, 0.0},
    {"Vox", "a.vox", 8000, 1, Snd(SF_FORMAT_RAW | SF_FORMAT_VOX_ADPCM, 8000, 1), false, true, 0.05},
    {"Adpcm", "a.adpcm", 8000, 1, Snd(SF_FORMAT_RAW | SF_FORMAT_VOX_ADPCM, 8000, 1), false, true, 0.05},
    {"G721", "a.g721", 8000, 1, Ff("", "g726le", 8000, 1, 32000, 4), false, true, 0.05},
    {"G723", "a.g723", 8000, 1, Ff("", "g726le", 8000, 1, 24000, 3), false, true, 0.08},
    {"G726", "a.g726", 8000, 1, Ff("", "g726le", 8000, 1, 32000, 4), false, true, 0.05},
    {"Gsm", "a.gsm", 8000, 1, Ff("", "libgsm", 8000, 1, 13000), false, false, 0.1},
};

// A fresh QTemporaryDir per test keeps the rows' shared file names such as "a.wav" apart and
// removes each fixture afterwards.
class ReaderRoundTrip : public ::testing::TestWithParam<ReaderCase> {
protected:
    QTemporaryDir dir;
    QString path;
    std::vector<int16_t> written;

    void SetUp() override
    {
        const ReaderCase& c = GetParam();
        path = dir.filePath(c.fileName);
        written = TestSignal(kFrames, c.channels, c.rate);
        ASSERT_TRUE(c.write(path, written)) << "fixture not written";
    }

    // Reads until ReadArray gives an empty block, checking every block's channels and rate against
    // the row, and returns all samples interleaved.
    std::vector<int16_t> readAll(AudioFile2& file)
    {
        std::vector<int16_t> all;
        for (;;) {
            const AudioBlock block = file.ReadArray(4000);
            if (block.empty())
                break;
            EXPECT_EQ(block.channels, GetParam().channels);
            EXPECT_EQ(block.sampleRate, GetParam().rate);
            all.insert(all.end(), block.samples.begin(), block.samples.end());
        }
        return all;
    }
};

TEST_P(ReaderRoundTrip, OpensWithFormatAndGivesBackTheSignal)
{
    const ReaderCase& c = GetParam();
    AudioFile2 file;
    ASSERT_EQ(file.OpenFile(path, 0, 1), 0) << file.ErrorText().toStdString();
    EXPECT_EQ(file.PCMSampleRate(), c.rate);
    EXPECT_EQ(file.PCMChannels(), c.channels);
    EXPECT_EQ(file.SampleRate(), c.rate);
    EXPECT_EQ(file.Channels(), file.PCMChannels());
    EXPECT_TRUE(file.FormatString().contains(GroupedNumber(c.rate) + " Hz")) << file.FormatString().toStdString();
    const int32_t lengthAtOpen = file.Length();
    // Without exactLength the length at open may be off by up to a tenth, i.e. 3000 frames.
    if (c.exactLength)
        EXPECT_EQ(lengthAtOpen, kFrames);
    else
        EXPECT_NEAR(lengthAtOpen, kFrames, kFrames / 10);

    const std::vector<int16_t> read = readAll(file);
    const int32_t framesRead = int32_t(read.size() / size_t(c.channels));
    // Whatever was estimated at open, reading to the end must leave Length equal to the frames
    // actually delivered.
    EXPECT_EQ(file.Length(), framesRead) << "Length must be exact once read through";
    // Duration is in milliseconds, truncated and computed in 64 bits: 30000 frames at 44100 Hz
    // give 30000000 / 44100 = 680.
    EXPECT_EQ(file.Duration(), int32_t(int64_t(framesRead) * 1000 / c.rate));
    if (c.lossless) {
        EXPECT_EQ(framesRead, kFrames);
        EXPECT_LE(RmsDifference(written, read), c.maxRms);
    } else {
        // Lossy decoders add or trim frames for encoder delay and padding, so the count may differ
        // by up to 2500.
        EXPECT_NEAR(framesRead, kFrames, 2500);
        // BestLag pairs written[i] with read[i + lag], so a positive lag means the read signal
        // starts lag frames late: lag 1105 in stereo erases 2210 samples, while a negative lag
        // pads the front with silence instead.
        const int lag = BestLag(written, read, c.channels, 2000);
        std::vector<int16_t> aligned = read;
        if (lag > 0)
            aligned.erase(aligned.begin(), aligned.begin() + lag * c.channels);
        else
            aligned.insert(aligned.begin(), size_t(-lag * c.channels), 0);
        EXPECT_LE(RmsDifference(written, aligned), c.maxRms) << "lag " << lag;
    }
    // Once at the end, further reads stay empty.
    EXPECT_TRUE(file.ReadArray(100).empty());
}

TEST_P(ReaderRoundTrip, SeekLandsOnTheFrame)
{
    const ReaderCase& c = GetParam();
    AudioFile2 file;
    ASSERT_EQ(file.OpenFile(path, 0, 1), 0);
    // The full sequential read is the reference for every seek, and it also makes Length exact
    // before targets are taken from it.
    const std::vector<int16_t> sequential = readAll(file);
    const int32_t length = file.Length();
    // Targets jump forward and back, near both ends, and end at 0 to check a backward seek to the
    // start.
    for (int32_t target : {int32_t(12345), length / 2, int32_t(17), length - 300, int32_t(0)}) {
        ASSERT_EQ(file.Seek(target, 3), target);
        const AudioBlock block = file.ReadArray(2000);
        ASSERT_FALSE(block.empty()) << "at " << target;
        // The expected slice starts at target * channels samples and is as long as the block read,
        // so a short block near the end still compares.
        const auto from = sequential.begin() + ptrdiff_t(target) * c.channels;
        const std::vector<int16_t> expected(from, from + ptrdiff_t(block.samples.size()));
        if (c.lossless) {
            EXPECT_EQ(block.samples, expected) << "at " << target;
        } else {
            // Lossy decoders may need a few frames to settle after a jump;
            // the position must still be the very frame asked for. A block
            // equal to the expected one is (a silent tail has no lag to find).
            if (block.samples != expected)
                EXPECT_EQ(BestLag(expected, block.samples, c.channels, 200), 0) << "at " << target;
        }
    }
    // A target past the end lands on the length and reads nothing; a negative one lands on 0.
    EXPECT_EQ(file.Seek(length + 1000, 3), length);
    EXPECT_TRUE(file.ReadArray(10).empty());
    EXPECT_EQ(file.Seek(-5, 3), 0);
}

// Each instance is named after its row, e.g.
// "Inputs/ReaderRoundTrip.SeekLandsOnTheFrame/WavPcm16".
INSTANTIATE_TEST_SUITE_P(Inputs, ReaderRoundTrip, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}

// A 16-bit PCM WAV is read as its header says, whatever its samples look
// like: here they are the bytes of an MP3 stream, which FFmpeg's WAV demuxer
// would otherwise sniff and decode as MP3.
TEST(WavPcmReader, TrustsTheHeaderOverSamplesThatLookLikeMp3)
{
    QTemporaryDir dir;
    const QString mp3 = dir.filePath("payload.mp3");
    ASSERT_TRUE(WriteMp3(mp3, 44100, 2, 128, TestSignal(44100, 2, 44100)));
    QFile payload(mp3);
    ASSERT_TRUE(payload.open(QIODevice::ReadOnly));
    const QByteArray bytes = payload.readAll();
    // Only whole stereo 16-bit frames of the payload are kept: 10003 bytes give 2500 frames, 5000
    // samples, 10000 bytes.
    std::vector<int16_t> samples(size_t(bytes.size()) / 4 * 2);
    // The MP3 bytes are reinterpreted as native-endian samples, so on a little-endian host the
    // WAV's data chunk holds the MP3 stream byte for byte.
    std::memcpy(samples.data(), bytes.constData(), samples.size() * sizeof(int16_t));
    const QString wav = dir.filePath("pcm.wav");
    ASSERT_TRUE(WriteSndfile(wav, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 2, samples));

    AudioFile2 file;
    ASSERT_EQ(file.OpenFile(wav, 0, 1), 0) << file.ErrorText().toStdString();
    EXPECT_EQ(file.Length(), int32_t(samples.size() / 2));
    std::vector<int16_t> read;
    for (AudioBlock b = file.ReadArray(8192); !b.empty(); b = file.ReadArray(8192))
        read.insert(read.end(), b.samples.begin(), b.samples.end());
    // PCM must come back unchanged, sample for sample.
    EXPECT_EQ(read, samples);
}
