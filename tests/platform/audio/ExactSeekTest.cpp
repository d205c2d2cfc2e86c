// The seek of compressed files: after a jump to any target the reader hands
// out, sample for sample, what a read from the start gives there, and it
// decodes only a short lead before the target to get there.

#include "AudioFixtures.h"

#include "platform/audio/FfmpegReader.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace {

using Writer = std::function<bool(const QString&, const std::vector<int16_t>&)>;

struct SeekCase {
    const char* name;
    const char* fileName;
    int rate;
    int channels;
    Writer write;
    // A frame where a decoded frame begins (the encoder's delay, where the
    // file records it, is already dropped before frame 0).
    int64_t frameBoundary;
};

Writer Mp3(int rate, int channels, int cbrKbps, bool withInfoTag = true)
{
    return [=](const QString& p, const std::vector<int16_t>& s) {
        return WriteMp3(p, rate, channels, cbrKbps, s, withInfoTag);
    };
}

// FFmpeg drops LAME's delay of 576 samples and its own decoder's 529 where
// the Info header records them.
constexpr int64_t kMp3DelayDropped = 576 + 529;

const SeekCase kSeekCases[] = {
    {"Mp3Cbr", "a.mp3", 44100, 2, Mp3(44100, 2, 128), 40 * 1152 - kMp3DelayDropped},
    // At 32 kbit/s the bit reservoir carries main data over several frames.
    {"Mp3CbrLowRate", "a.mp3", 44100, 2, Mp3(44100, 2, 32), 40 * 1152 - kMp3DelayDropped},
    {"Mp3VbrXing", "a.mp3", 44100, 2, Mp3(44100, 2, 0), 40 * 1152 - kMp3DelayDropped},
    {"Mp3VbrBare", "a.mp3", 44100, 2, Mp3(44100, 2, 0, false), 40 * 1152},
    {"Mp3Mpeg2Mono", "a.mp3", 22050, 1, Mp3(22050, 1, 0), 40 * 576 - kMp3DelayDropped},
    {"Mp2", "a.mp2", 48000, 2,
     [](const QString& p, const std::vector<int16_t>& s) { return WriteWithFfmpeg(p, "mp2", "mp2", 48000, 2, 192000, s); },
     40 * 1152},
    {"OggVorbis", "a.ogg", 44100, 2,
     [](const QString& p, const std::vector<int16_t>& s) { return WriteOggVorbis(p, 44100, 2, 128, s); },
     // The first long block gives 576 frames, each one after it 1,024.
     576 + 40 * 1024},
};

std::unique_ptr<FfmpegReader> Open(const QString& path)
{
    QString error;
    std::unique_ptr<FfmpegReader> reader = FfmpegReader::open(path, &error);
    EXPECT_TRUE(reader) << error.toStdString();
    return reader;
}

std::vector<int16_t> ReadToEnd(FfmpegReader& reader)
{
    std::vector<int16_t> all;
    while (reader.read(4096, all) > 0) {
    }
    return all;
}

class ExactSeek : public ::testing::TestWithParam<SeekCase> {
protected:
    QTemporaryDir dir;
    QString path;

    void SetUp() override
    {
        const SeekCase& c = GetParam();
        path = dir.filePath(c.fileName);
        ASSERT_TRUE(c.write(path, TestSignal(3 * c.rate, c.channels, c.rate))) << "fixture not written";
    }
};

TEST_P(ExactSeek, GivesWhatAReadFromTheStartGivesThere)
{
    const SeekCase& c = GetParam();
    const std::unique_ptr<FfmpegReader> whole = Open(path);
    ASSERT_TRUE(whole);
    const std::vector<int16_t> reference = ReadToEnd(*whole);
    const int64_t length = int64_t(reference.size()) / c.channels;
    ASSERT_GT(length, c.frameBoundary + 5000);

    const std::unique_ptr<FfmpegReader> reader = Open(path);
    ASSERT_TRUE(reader);
    // As the player does: the index is taken in the background (the long
    // file's test below takes it at the first seek).
    reader->prepareSeeking();
    // Forward and backward, each from where the one before left the reader.
    const struct {
        const char* what;
        int64_t target;
    } targets[] = {
        {"middle", length / 2},
        {"start", 0},
        {"last frame", length - 200},
        {"frame boundary", c.frameBoundary},
        {"one past it", c.frameBoundary + 1},
        {"middle again", length / 2},
        {"one before the boundary", c.frameBoundary - 1},
        {"near the start", 1},
    };
    for (const auto& t : targets) {
        ASSERT_EQ(reader->seek(t.target), t.target) << t.what;
        std::vector<int16_t> got;
        reader->read(3000, got);
        const size_t from = size_t(t.target) * size_t(c.channels);
        const size_t count = std::min(got.size(), reference.size() - from);
        ASSERT_EQ(got.size(), std::min<size_t>(3000 * size_t(c.channels), reference.size() - from)) << t.what;
        const std::vector<int16_t> expected(reference.begin() + ptrdiff_t(from),
                                            reference.begin() + ptrdiff_t(from + count));
        ASSERT_EQ(got, expected) << t.what << " at " << t.target;
    }
    // Past the end: the reader stands at the end and gives nothing.
    EXPECT_EQ(reader->seek(length + 1000), length);
    std::vector<int16_t> beyond;
    EXPECT_EQ(reader->read(100, beyond), 0);
    // And the last samples come out whole after a jump to them.
    ASSERT_EQ(reader->seek(length - 5000), length - 5000);
    const std::vector<int16_t> tail = ReadToEnd(*reader);
    EXPECT_TRUE(std::equal(tail.begin(), tail.end(), reference.end() - ptrdiff_t(tail.size())));
    EXPECT_EQ(tail.size(), 5000 * size_t(c.channels));
}

INSTANTIATE_TEST_SUITE_P(Streams, ExactSeek, ::testing::ValuesIn(kSeekCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A long file (made at a low rate to stay quick to write): a seek back from
// near its end decodes a short lead before the target, never the file
// again from its start.
struct LongCase {
    const char* name;
    const char* fileName;
    Writer write;
};

const LongCase kLongCases[] = {
    {"Mp3", "long.mp3", Mp3(8000, 1, 16)},
    {"OggVorbis", "long.ogg",
     [](const QString& p, const std::vector<int16_t>& s) { return WriteOggVorbis(p, 8000, 1, 16, s); }},
};

class LongFileSeek : public ::testing::TestWithParam<LongCase> {};

TEST_P(LongFileSeek, DecodesABoundedLeadBackwardsAndForwards)
{
    constexpr int kRate = 8000;
    constexpr int64_t kFrames = int64_t(kRate) * 600;
    // MPEG-2.5 frames are 576 samples; the reservoir at 16 kbit/s reaches
    // back a dozen of them. Vorbis packets here are at most 1,024.
    constexpr int64_t kMostLeadFrames = 40 * 576;
    QTemporaryDir dir;
    const QString path = dir.filePath(GetParam().fileName);
    ASSERT_TRUE(GetParam().write(path, TestSignal(int(kFrames), 1, kRate)));
    const std::unique_ptr<FfmpegReader> reader = Open(path);
    ASSERT_TRUE(reader);

    for (const int64_t target : {kFrames - 3 * kRate, int64_t(5 * kRate), kFrames / 2, int64_t(kRate)}) {
        const int64_t before = reader->decodedFrames();
        ASSERT_EQ(reader->seek(target), target);
        EXPECT_LE(reader->decodedFrames() - before, kMostLeadFrames) << "to " << target;
    }
}

INSTANTIATE_TEST_SUITE_P(Streams, LongFileSeek, ::testing::ValuesIn(kLongCases),
                         [](const auto& info) { return std::string(info.param.name); });

}
