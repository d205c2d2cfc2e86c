// The batch's read-ahead: the blocks it hands out are those a plain read
// gives, in order, also when the ring of blocks read ahead goes round many
// times, and the reader is the caller's again after a stop, also mid-file.

#include "converter/ConversionInputPrefetch.h"
#include "platform/audio/AudioFile2.h"
#include "platform/jobs/WorkerPool.h"
#include "RampWav.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

std::vector<AudioBlock> PlainBlocks(const QString& path, int frames)
{
    AudioFile2 reader;
    reader.OpenFile(path, 0, 1);
    std::vector<AudioBlock> blocks;
    for (AudioBlock b = reader.ReadArray(frames); !b.empty(); b = reader.ReadArray(frames))
        blocks.push_back(b);
    return blocks;
}

}

TEST(ConversionInputPrefetchTest, HandsOutThePlainReadsBlocksThenTheEndForEachCopy)
{
    const QString first = RampWav("first.wav");
    const QString second = RampWav("second.wav");
    const std::vector<AudioBlock> expected = PlainBlocks(first, 8000);
    ASSERT_EQ(expected.size(), 3u);

    WorkerPool threads(1);
    ConversionInputPrefetch prefetch(threads);
    AudioFile2 reader;
    // Two copies one after another on the same worker, as the batch's
    // outputs follow each other.
    for (const QString& path : {first, second}) {
        SCOPED_TRACE(path.toStdString());
        ASSERT_GE(reader.OpenFile(path, 0, 1), 0);
        prefetch.start(reader, 8000);
        for (const AudioBlock& want : expected) {
            const AudioBlock& got = prefetch.next();
            EXPECT_EQ(got.samples, want.samples);
            EXPECT_EQ(got.sampleRate, 8000);
            EXPECT_EQ(got.channels, 1);
        }
        EXPECT_TRUE(prefetch.next().empty());
        EXPECT_TRUE(prefetch.next().empty());
        EXPECT_EQ(prefetch.length(), 20000);
        prefetch.stop();
        reader.CloseFile();
    }
}

TEST(ConversionInputPrefetchTest, SmallBlocksGoRoundTheRingInOrder)
{
    // 20,000 frames in blocks of 300: 67 blocks, eight rings and more.
    const QString path = RampWav("ring.wav");
    const std::vector<AudioBlock> expected = PlainBlocks(path, 300);
    ASSERT_GT(expected.size(), size_t(3 * ConversionInputPrefetch::RingSize));
    AudioFile2 reader;
    ASSERT_GE(reader.OpenFile(path, 0, 1), 0);
    WorkerPool threads(1);
    ConversionInputPrefetch prefetch(threads);
    prefetch.start(reader, 300);
    for (size_t i = 0; i < expected.size(); ++i)
        ASSERT_EQ(prefetch.next().samples, expected[i].samples) << "block " << i;
    EXPECT_TRUE(prefetch.next().empty());
    prefetch.stop();
}

TEST(ConversionInputPrefetchTest, AStopMidFileLeavesTheReaderToTheCaller)
{
    const QString path = RampWav("ramp.wav");
    const std::vector<AudioBlock> expected = PlainBlocks(path, 300);
    AudioFile2 reader;
    ASSERT_GE(reader.OpenFile(path, 0, 1), 0);
    WorkerPool threads(1);
    {
        ConversionInputPrefetch prefetch(threads);
        prefetch.start(reader, 300);
        EXPECT_EQ(prefetch.next().samples, expected[0].samples);
        prefetch.stop();
        // What was read ahead was taken from the reader: it goes on after
        // it, at a block's boundary, with no read of the worker's left.
        const AudioBlock after = reader.ReadArray(300);
        const auto at = std::find_if(expected.begin() + 1, expected.end(),
                                     [&](const AudioBlock& b) { return b.samples == after.samples; });
        EXPECT_NE(at, expected.end());
        EXPECT_LE(at - expected.begin(), ConversionInputPrefetch::RingSize + 1);
        // Released with a read in flight: it waits for it.
        reader.Seek(0);
        prefetch.start(reader, 300);
    }
    // Whole blocks only were taken, at most a ring of them.
    const int32_t taken = 20000 - int32_t(reader.ReadArray(20000).frames());
    EXPECT_EQ(taken % 300, 0);
    EXPECT_LE(taken / 300, ConversionInputPrefetch::RingSize);
}
