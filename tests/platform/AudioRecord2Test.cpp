/*
 * Tests for AudioRecord2 on the null input with a manual clock. The null input plays the WAV file
 * named in TUNEMILL_AUDIO_INPUT, and VirtualMixer::Shape sets up the mixer lines that a recorder
 * built afterwards will see. BlockSink gathers each finished block inside EndArrayRecord, as an
 * owner writing to a file would. The tests check block numbering and sizes, the partial block
 * posted by Stop, file playback followed by silence, timer ticks, device and format limits, and
 * mixer lines with their volume steps, balance, exclusive selection and advanced values.
 */
#include "platform/devices/AudioRecord2.h"
#include "platform/devices/VirtualMixer.h"

#include "NullClockRun.h"
#include "support/TestFiles.h"
#include "support/TestWav.h"
#include "support/ToneSignals.h"


#include <gtest/gtest.h>

namespace {

class AudioRecord2Test : public ::testing::Test {
protected:
    void SetUp() override { NullAudioClock::SetManual(true); }
};

// Collects the blocks as the recorder's owner would write them to a file.
struct BlockSink {
    explicit BlockSink(AudioRecord2& r)
    {
        // GetArray is called inside the handler, so each block is fetched while its EndArrayRecord
        // is being handled.
        QObject::connect(&r, &AudioRecord2::EndArrayRecord, [this, &r](int32_t n) {
            numbers.push_back(n);
            const AudioBlock block = r.GetArray();
            sizes.push_back(block.frames());
            samples.insert(samples.end(), block.samples.begin(), block.samples.end());
        });
    }
    std::vector<int32_t> numbers;
    std::vector<int64_t> sizes;
    std::vector<int16_t> samples;
};

TEST_F(AudioRecord2Test, BlocksArriveInOrderAndStopPostsTheLastPartialOne)
{
    AudioRecord2 recorder;
    recorder.SetFormat(22050, 1);
    // 500 ms at 22050 Hz is 11025 frames.
    recorder.SetBlockSize(recorder.MillisecondsToSamples(500));
    EXPECT_EQ(recorder.BlockSize(), 11025);
    BlockSink sink(recorder);
    recorder.Record();
    ASSERT_EQ(recorder.Status(), 0);
    RunVirtualTime(1700);
    // 1700 ms holds three full 500 ms blocks; the remaining 200 ms waits for Stop.
    EXPECT_EQ(sink.numbers, (std::vector<int32_t>{0, 1, 2}));

    recorder.Stop();
    EXPECT_EQ(sink.numbers.size(), 3u) << "nothing is delivered from inside Stop";
    QCoreApplication::processEvents();  // the owner's single pass
    EXPECT_EQ(sink.numbers, (std::vector<int32_t>{0, 1, 2, 3}));
    // The last block is 22050 × 1.7 - 3 × 11025 = 37485 - 33075 = 4410 frames.
    EXPECT_EQ(sink.sizes, (std::vector<int64_t>{11025, 11025, 11025, 22050 * 17 / 10 - 3 * 11025}));

    RunVirtualTime(500);
    // After the final block, more virtual time must bring no further blocks.
    EXPECT_EQ(sink.numbers.size(), 4u);
}

TEST_F(AudioRecord2Test, NullInputPlaysTheNamedWavFileThenSilence)
{
    const QString path = HomeFile("input.wav");
    // 30000 stereo frames hold a counter pattern.
    const AudioBlock counter = MakeCounter(0, 30000, 44100, 2);
    ASSERT_TRUE(WriteWav(path, counter));
    qputenv("TUNEMILL_AUDIO_INPUT", path.toUtf8());

    AudioRecord2 recorder;
    recorder.SetBlockSize(8192);
    BlockSink sink(recorder);
    recorder.Record();
    ASSERT_EQ(recorder.Status(), 0);
    RunVirtualTime(1000);
    recorder.Stop();
    QCoreApplication::processEvents();
    // One second at the default 44100 Hz stereo gives 88200 samples, more than the file holds.
    ASSERT_EQ(sink.samples.size(), 44100u * 2);
    EXPECT_TRUE(std::equal(counter.samples.begin(), counter.samples.end(), sink.samples.begin()));
    // The file supplies the first 60000 samples (30000 frames × 2 channels), and everything after
    // them is silence.
    EXPECT_TRUE(std::all_of(sink.samples.begin() + 60000, sink.samples.end(), [](int16_t v) { return v == 0; }));

    qputenv("TUNEMILL_AUDIO_INPUT", HomeFile("missing.wav").toUtf8());
    AudioRecord2 broken;
    broken.Record();
    // A missing input file makes Record fail, with error text set.
    EXPECT_LT(broken.Status(), 0);
    EXPECT_FALSE(broken.ErrorText().isEmpty());
}

TEST_F(AudioRecord2Test, TimerReportsTheCountAndLevelsAndStopsWithStop)
{
    const QString path = HomeFile("tone.wav");
    const AudioBlock tone = MakeTone(1000, -20, 44100);
    ASSERT_TRUE(WriteWav(path, tone));
    qputenv("TUNEMILL_AUDIO_INPUT", path.toUtf8());

    AudioRecord2 recorder;
    std::vector<std::array<int32_t, 3>> ticks;
    QObject::connect(&recorder, &AudioRecord2::Timer,
                     [&](int32_t c, int32_t l, int32_t r) { ticks.push_back({c, l, r}); });
    recorder.Record();
    RunVirtualTime(500);
    // The number of ticks is 500 ms divided by the recorder's own interval, and no further tick
    // may come after Stop.
    ASSERT_EQ(ticks.size(), 500u / AudioRecord2::TimerIntervalMs);
    // After 500 ms at 44100 Hz about 22050 frames have been counted.
    EXPECT_NEAR(ticks.back()[0], 22050, 300);
    // A -20 dBFS tone reads as level 80, the same 100 plus dBFS scale the player uses.
    EXPECT_NEAR(ticks.back()[1], 80, 1);
    EXPECT_NEAR(ToneLevelDbfs(recorder.GetCurrentSamples(4096), 1000), -20, 0.3);
    recorder.Stop();
    RunVirtualTime(500);
    EXPECT_EQ(ticks.size(), 500u / AudioRecord2::TimerIntervalMs);
}

TEST_F(AudioRecord2Test, DevicesAndFormats)
{
    AudioRecord2 recorder;
    EXPECT_EQ(recorder.DeviceCount(), 1);
    EXPECT_TRUE(recorder.DeviceValid());
    EXPECT_EQ(recorder.DeviceName(), "Null input");
    recorder.SetFormat(44100, 3);
    EXPECT_LT(recorder.Status(), 0);
    // The rejected 3-channel format leaves the earlier 2 channels in place.
    EXPECT_EQ(recorder.Channels(), 2);
    recorder.SetDevice(1);
    EXPECT_FALSE(recorder.DeviceValid());
    // An invalid device has no lines, so LastLineIndex is -1.
    EXPECT_EQ(recorder.LastLineIndex(), -1);
    recorder.Record();
    EXPECT_LT(recorder.Status(), 0);

    qputenv("TUNEMILL_AUDIO", "none");
    AudioRecord2 none;
    EXPECT_EQ(none.DeviceCount(), 0);
    none.Record();
    EXPECT_LT(none.Status(), 0);
}

TEST_F(AudioRecord2Test, VirtualMixerLinesReadBackWhatTheDeviceAccepted)
{
    std::vector<VirtualMixerLine> lines(3);
    lines[0] = {.name = "Line", .hasBalance = true, .hasSelect = true, .selected = true, .exclusive = true, .advanced = {}};
    lines[1] = {.name = "Mic", .hasSelect = true, .exclusive = true,
                .advanced = {{"Mic Boost", false}, {"Gain Offset", -300, -1000, 0}}};
    lines[2] = {.name = "Monitor", .hasVolume = false, .hasSelect = true, .advanced = {}};
    // The mixer is shaped before the recorder is constructed.
    VirtualMixer::Shape(lines);

    AudioRecord2 recorder;
    ASSERT_EQ(recorder.LastLineIndex(), 2);
    recorder.SetLine(0);
    EXPECT_EQ(recorder.LineName(), "Line");
    recorder.SetLineVolume(65535);
    EXPECT_EQ(recorder.LineVolume(), 65535);
    recorder.SetLineVolume(1000);  // between two of the device's 31 steps
    // The volume is read back as the device stored it: 1000 falls to 0, and 30000 reads back as
    // 29596.
    EXPECT_EQ(recorder.LineVolume(), 0);
    recorder.SetLineVolume(30000);
    EXPECT_EQ(recorder.LineVolume(), 29596);
    recorder.SetLineBalance(130);
    // Balance is clamped to 100.
    EXPECT_EQ(recorder.LineBalance(), 100);
    EXPECT_EQ(recorder.LastAdvancedIndex(), -1);

    // The exclusive pair: choosing Mic drops Line; Mic cannot be dropped alone.
    recorder.SetLine(1);
    recorder.SetLineSelected(true);
    // Mic is exclusive and selected, so deselecting it alone is refused.
    recorder.SetLineSelected(false);
    EXPECT_TRUE(recorder.LineSelected());
    recorder.SetLine(0);
    // Selecting Mic dropped Line, the other exclusive line.
    EXPECT_FALSE(recorder.LineSelected());
    // A free select comes and goes as set; a line without volume keeps none.
    recorder.SetLine(2);
    recorder.SetLineSelected(true);
    EXPECT_TRUE(recorder.LineSelected());
    recorder.SetLineVolume(40000);
    EXPECT_FALSE(recorder.LineHasVolume());
    // A line without volume ignores SetLineVolume and reports 0.
    EXPECT_EQ(recorder.LineVolume(), 0);

    recorder.SetLine(1);
    ASSERT_EQ(recorder.LastAdvancedIndex(), 1);
    EXPECT_EQ(recorder.AdvancedName(0), "Mic Boost");
    EXPECT_EQ(recorder.AdvancedValue(0).typeId(), QMetaType::Bool);
    recorder.SetAdvancedValue(0, true);
    EXPECT_TRUE(recorder.AdvancedValue(0).toBool());
    EXPECT_EQ(recorder.AdvancedValue(1).toInt(), -300);
    recorder.SetAdvancedValue(1, 500);
    // Gain Offset ranges from -1000 to 0, so 500 is clamped to 0.
    EXPECT_EQ(recorder.AdvancedValue(1).toInt(), 0);
    // An advanced index out of range gives an invalid QVariant.
    EXPECT_FALSE(recorder.AdvancedValue(7).isValid());
}

TEST_F(AudioRecord2Test, MixerShapesFromNoneToTwelveLines)
{
    for (size_t count : {0u, 1u, 12u, 20u}) {
        std::vector<VirtualMixerLine> lines(count);
        for (size_t i = 0; i < count; ++i)
            lines[i].name = QStringLiteral("Line %1").arg(i);
        VirtualMixer::Shape(lines);
        AudioRecord2 recorder;
        // Lines beyond twelve are dropped: 20 gives 11, and 0 gives -1.
        EXPECT_EQ(recorder.LastLineIndex(), static_cast<int>(std::min<size_t>(count, 12)) - 1) << count;
    }
}

}
