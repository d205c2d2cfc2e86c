// The batch's read-ahead: the blocks it hands out are those a plain read
// gives, in order, and the reader is the caller's again after a stop, also
// mid-file.

#include "converter/ConversionJobReadAhead.h"
#include "platform/audio/AudioFile2.h"
#include "support/TestFiles.h"
#include "support/TestWav.h"

#include <gtest/gtest.h>

namespace {

// 2.5 s of a ramp at 8,000 Hz mono: three full blocks of 8,000 frames would
// not fit, so the last block is short.
QString RampWav(const QString& name)
{
    std::vector<short> samples(20000);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = short(i * 7 % 30000 - 15000);
    const QString path = HomeFile(name);
    EXPECT_TRUE(WriteMonoWav(path, samples));
    return path;
}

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

TEST(ConversionJobReadAheadTest, HandsOutThePlainReadsBlocksThenTheEndForEachCopy)
{
    const QString first = RampWav("first.wav");
    const QString second = RampWav("second.wav");
    const std::vector<AudioBlock> expected = PlainBlocks(first, 8000);
    ASSERT_EQ(expected.size(), 3u);

    ConversionJobReadAhead readAhead;
    AudioFile2 reader;
    // Two copies one after another on the same worker, as the batch's
    // outputs follow each other.
    for (const QString& path : {first, second}) {
        SCOPED_TRACE(path.toStdString());
        ASSERT_GE(reader.OpenFile(path, 0, 1), 0);
        readAhead.start(reader, 8000);
        for (const AudioBlock& want : expected) {
            const AudioBlock& got = readAhead.next();
            EXPECT_EQ(got.samples, want.samples);
            EXPECT_EQ(got.sampleRate, 8000);
            EXPECT_EQ(got.channels, 1);
        }
        EXPECT_TRUE(readAhead.next().empty());
        EXPECT_TRUE(readAhead.next().empty());
        EXPECT_EQ(readAhead.length(), 20000);
        readAhead.stop();
        reader.CloseFile();
    }
}

TEST(ConversionJobReadAheadTest, AStopMidFileLeavesTheReaderToTheCaller)
{
    const QString path = RampWav("ramp.wav");
    AudioFile2 reader;
    ASSERT_GE(reader.OpenFile(path, 0, 1), 0);
    {
        ConversionJobReadAhead readAhead;
        readAhead.start(reader, 8000);
        EXPECT_EQ(readAhead.next().frames(), 8000);
        readAhead.stop();
        // The block read ahead was taken from the reader: it goes on after it.
        EXPECT_EQ(reader.ReadArray(8000).frames(), 4000);
        // Released with a read in flight: it waits for it.
        reader.Seek(0);
        readAhead.start(reader, 8000);
    }
    EXPECT_EQ(reader.ReadArray(20000).frames(), 12000);
}
