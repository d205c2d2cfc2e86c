// The copy of one output on threads of its own or a pool's: a whole copy gives
// the input's samples, the first block waits for its report to be
// acknowledged (unless no window shows the copy), and a pause, a skip and a
// stop act between blocks.

#include "converter/OutputCopy.h"
#include "platform/audio/AudioFile2.h"
#include "platform/jobs/WorkerPool.h"
#include "RampWav.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

using namespace std::chrono_literals;

std::vector<int16_t> AllSamples(const QString& path)
{
    AudioFile2 reader;
    EXPECT_GE(reader.OpenFile(path, 0, 1), 0);
    return reader.ReadArray(1 << 20).samples;
}

// Waits (bounded) until the copy's state satisfies done.
template <typename Done>
OutputCopy::State WaitFor(const OutputCopy& copy, Done done)
{
    const auto until = std::chrono::steady_clock::now() + 60s;
    OutputCopy::State s = copy.state();
    while (!done(s) && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(1ms);
        s = copy.state();
    }
    return s;
}

struct Files {
    QString input = RampWav("in.wav");
    QString output = HomeFile("out.wav");
    AudioFile2 reader;
    AudioFile2 writer;

    Files()
    {
        EXPECT_GE(reader.OpenFile(input, 0, 1), 0);
        writer.SetFormatPCM(8000, 1, 16);
        EXPECT_GE(writer.CreateFile(output), 0);
    }
};

}

TEST(OutputCopyTest, AWholeCopyGivesTheInputAndReportsItsFirstBlockAndItsEnd)
{
    Files f;
    std::atomic<int> reports{0};
    OutputCopy copy([&] { ++reports; });
    copy.read(f.reader, 8000);
    copy.write(f.writer);

    OutputCopy::State s = WaitFor(copy, [](const auto& s) { return s.awaitingAcknowledge; });
    ASSERT_TRUE(s.awaitingAcknowledge);
    EXPECT_EQ(s.blocks, 1);
    // Held after its first block until the report was shown.
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(copy.state().blocks, 1);
    copy.acknowledge();

    s = WaitFor(copy, [](const auto& s) { return s.end != OutputCopy::End::Running; });
    EXPECT_EQ(s.end, OutputCopy::End::InputEnded);
    EXPECT_EQ(s.blocks, 3);
    EXPECT_EQ(s.doneFrames, 20000);
    EXPECT_EQ(s.length, 20000);
    copy.stop();
    EXPECT_GE(reports.load(), 2);
    f.writer.CloseFile();
    EXPECT_EQ(AllSamples(f.output), AllSamples(f.input));
}

TEST(OutputCopyTest, PauseSkipAndStopActBetweenBlocks)
{
    struct Case {
        const char* name;
        bool skip;  // else stop
        OutputCopy::End end;
    };
    for (const Case c : {Case{"skip", true, OutputCopy::End::Skipped},
                         Case{"stop", false, OutputCopy::End::Stopped}}) {
        SCOPED_TRACE(c.name);
        Files f;
        OutputCopy copy([] {});
        copy.read(f.reader, 8000);
        copy.write(f.writer);
        WaitFor(copy, [](const auto& s) { return s.awaitingAcknowledge; });
        // Paused: acknowledged, yet no second block.
        copy.pause();
        copy.acknowledge();
        std::this_thread::sleep_for(20ms);
        EXPECT_EQ(copy.state().blocks, 1);
        if (c.skip) {
            copy.skip();
            copy.resume();
        }
        // stop() also ends a paused copy, and returns the files.
        const OutputCopy::State s =
            c.skip ? WaitFor(copy, [](const auto& s) { return s.end != OutputCopy::End::Running; })
                   : (copy.stop(), copy.state());
        EXPECT_EQ(s.end, c.end);
        EXPECT_EQ(s.blocks, 1);
        copy.stop();
        f.writer.CloseFile();
        EXPECT_EQ(AllSamples(f.output).size(), 8000u);
    }
}

TEST(OutputCopyTest, AnUnshownCopyGoesOnAfterItsFirstBlockAndReportsItsEndAlone)
{
    // An output made early: nothing shows it, so nothing wakes the window
    // for its blocks; its end is what the batch waits for.
    Files f;
    std::atomic<int> reports{0};
    WorkerPool threads(2);
    OutputCopy copy([&] { ++reports; }, ConversionInputPrefetch::RingSize, &threads);
    copy.read(f.reader, 8000);
    copy.write(f.writer, OutputCopy::Watch::Unshown);
    const OutputCopy::State s =
        WaitFor(copy, [](const auto& s) { return s.end != OutputCopy::End::Running; });
    EXPECT_EQ(s.end, OutputCopy::End::InputEnded);
    EXPECT_EQ(s.blocks, 3);
    EXPECT_FALSE(s.awaitingAcknowledge);
    copy.stop();
    EXPECT_EQ(reports.load(), 1);
    f.writer.CloseFile();
    EXPECT_EQ(AllSamples(f.output), AllSamples(f.input));
}
