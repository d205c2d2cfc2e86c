// Files that are not what their names say give clean failures: a negative
// status or an empty read, never a crash or a hang.

#include "AudioFixtures.h"

#include "platform/audio/AudioFile2.h"
#include "platform/audio/AudioInformation2.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <sndfile.h>

namespace {

// The temporary folder is removed when this returns, but the bytes are read first, so the caller
// gets the contents without any file left on disk.
QByteArray ValidWav()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("v.wav");
    WriteSndfile(path, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 8000, 1, TestSignal(4000, 1, 8000));
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

QByteArray ValidMp3()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("v.mp3");
    WriteMp3(path, 44100, 2, 128, TestSignal(20000, 2, 44100));
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// Seed 42 gives the same bytes on every run, so a failure on a random row repeats; bounded(256)
// yields values from 0 to 255.
QByteArray RandomBytes(int size)
{
    QByteArray bytes(size, '\0');
    QRandomGenerator generator(42);
    for (char& b : bytes)
        b = char(generator.bounded(256));
    return bytes;
}

QByteArray HugeDeclaredChunk()
{
    QByteArray wav = ValidWav();
    // The data chunk claims nearly 4 GB.
    const int data = wav.indexOf("data");
    const quint32 huge = 0xFFFFFFF0u;
    // The chunk size sits 4 bytes after the "data" id; 0xFFFFFFF0 claims 4,294,967,280 bytes, far
    // more than the file holds.
    std::memcpy(wav.data() + data + 4, &huge, 4);
    return wav;
}

struct BadFile {
    const char* name;
    const char* fileName;
    QByteArray (*bytes)();
    bool mayOpen; // a damaged but partly readable file may open and read short
};

// Rows with mayOpen false must be refused by both AudioFile2 and AudioInformation2; the other rows
// may open, but their reads must still end.
const BadFile kBadFiles[] = {
    {"EmptyWav", "e.wav", [] { return QByteArray(); }, false},
    {"EmptyMp3", "e.mp3", [] { return QByteArray(); }, false},
    {"RandomMp3", "r.mp3", [] { return RandomBytes(20000); }, true},
    {"RandomWav", "r.wav", [] { return RandomBytes(20000); }, false},
    {"RandomOgg", "r.ogg", [] { return RandomBytes(20000); }, false},
    {"RandomWma", "r.wma", [] { return RandomBytes(20000); }, false},
    {"TextAsMpc", "r.mpc", [] { return QByteArray("just some text, not audio\n"); }, false},
    {"TruncatedWavHeader", "t.wav", [] { return ValidWav().left(30); }, false},
    {"TruncatedWav", "t.wav", [] { return ValidWav().left(3000); }, true},
    {"TruncatedMp3", "t.mp3", [] { return ValidMp3().left(2000); }, true},
    {"HugeChunk", "h.wav", HugeDeclaredChunk, true},
    {"Playlist", "p.mp3", [] { return QByteArray("#EXTM3U\nhttp://127.0.0.1:1/x.mp3\n"); }, false},
    {"OddByteRaw", "o.raw", [] { return QByteArray(3, '\x01'); }, true},
    // Less than one sample frame, or one GSM frame: nothing to play.
    {"OneByteRaw", "b.raw", [] { return QByteArray(1, '\x01'); }, false},
    {"ShortGsm", "s.gsm", [] { return QByteArray(32, '\x55'); }, false},
};

class BadFiles : public ::testing::TestWithParam<BadFile> {};

TEST_P(BadFiles, FailCleanly)
{
    const BadFile& c = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath(c.fileName);
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.bytes());
    }
    AudioFile2 file;
    // A negative status means refusal, and the object must then give an error text and behave as
    // empty.
    const int status = file.OpenFile(path, 0, 1);
    if (status < 0) {
        EXPECT_FALSE(file.ErrorText().isEmpty());
        EXPECT_EQ(file.Length(), 0);
        EXPECT_EQ(file.Duration(), 0);
        EXPECT_TRUE(file.ReadArray(1000).empty());
    } else {
        ASSERT_TRUE(c.mayOpen) << "opened a file that is no audio";
        int64_t frames = 0;
        // The loop is capped at 10000 reads of 4096 frames, so a reader that never reports the end
        // fails the checks below instead of hanging the test.
        for (int i = 0; i < 10000; ++i) {
            const AudioBlock block = file.ReadArray(4096);
            if (block.empty())
                break;
            frames += block.frames();
        }
        EXPECT_TRUE(file.ReadArray(4096).empty()) << "reading ends";
        // The total must stay under 10,000,000 frames, well below the 40,960,000 the cap allows,
        // so a reader that produces frames beyond the file's end is caught.
        EXPECT_LT(frames, 10'000'000);
        // A seek to the middle after the end must return without crashing; its result is not
        // checked.
        file.Seek(file.Length() / 2, 3);
    }
    AudioInformation2 info;
    // For refused rows the information object must fail too and leave FormatString empty; for the
    // other rows, completing the load is all that counts.
    if (!c.mayOpen) {
        EXPECT_FALSE(info.LoadFromFile(path));
        EXPECT_TRUE(info.FormatString().isEmpty());
    } else {
        info.LoadFromFile(path);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, BadFiles, ::testing::ValuesIn(kBadFiles),
                         [](const auto& info) { return std::string(info.param.name); });

// concat:, http:, file: and pipe: are FFmpeg protocol prefixes, and each must be refused as a file
// name, just like the missing path.
TEST(BadFiles, ProtocolNamesAreNeverOpenedAsUrls)
{
    AudioFile2 file;
    for (const char* name : {"concat:/etc/passwd|/etc/hostname", "http://127.0.0.1:1/a.mp3",
                             "file:/etc/passwd", "pipe:0", "/nonexistent/a.wav"})
        EXPECT_LT(file.OpenFile(name, 0, 1), 0) << name;
}

// An object that was never opened reports 44100 Hz, two channels, 16 bits and RawCompression 1,
// with zero length and duration; closing it twice and reading from it must both be harmless.
TEST(AudioFile, FreshObjectReportsCdFormat)
{
    AudioFile2 file;
    EXPECT_EQ(file.SampleRate(), 44100);
    EXPECT_EQ(file.Channels(), 2);
    EXPECT_EQ(file.BitsPerSample(), 16);
    EXPECT_EQ(file.RawCompression(), 1);
    EXPECT_EQ(file.Duration(), 0);
    EXPECT_EQ(file.Length(), 0);
    file.CloseFile();
    file.CloseFile();
    EXPECT_TRUE(file.ReadArray(10).empty());
}

// Worked rows: 1411200 bit/s prints as 1411 kbps, the Vorbis value 500 as Quality 5.00, and the
// VBR flag takes the bit rate's place; the last value shows up as MPEG 1, MPEG 2 or WMA V2.
TEST(AudioFile, FormatStringTable)
{
    struct Row {
        AudioFormatInfo format;
        const char* text;
    };
    const Row rows[] = {
        {{AudioCodec::MpegLayer3, 44100, 2, 16, 128000, false, -1, 1}, "MPEG 1 Layer 3, 44,100 Hz, 128 kbps, Stereo"},
        {{AudioCodec::MpegLayer2, 22050, 1, 16, 64000, false, -1, 2}, "MPEG 2 Layer 2, 22,050 Hz, 64 kbps, Mono"},
        {{AudioCodec::Pcm, 44100, 2, 16, 1411200}, "PCM 16 bit, 44,100 Hz, 1411 kbps, Stereo"},
        {{AudioCodec::G726, 8000, 1, 3, 24000}, "G.726 ADPCM 3 bit, 8,000 Hz, 24 kbps, Mono"},
        {{AudioCodec::Vorbis, 48000, 2, 16, 0, false, 500}, "Ogg Vorbis, 48,000 Hz, Quality 5.00, Stereo"},
        {{AudioCodec::Wma, 32000, 2, 16, 0, true, -1, 2}, "Windows Media Audio V2, 32,000 Hz, VBR, Stereo"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(DescribeFormat(row.format), row.text);
}

}
