/*
 * Tests for AudioPlayer2 on the null output with a manual clock, so played time moves only when a
 * test runs virtual time. Engine stands in for the playback engine: it loads one block at start
 * and one more on each RequestOnLoadArray and EndArrayPlay, and it logs R, E and P for request,
 * block end and play end. The tests check event order, how far the player reads ahead, the
 * played-sample count, timer ticks and levels, Stop, Reset and resume, volume and equalizer gain,
 * devices, and format rejection.
 */
#include "platform/devices/AudioPlayer2.h"
#include "platform/devices/EqualizerBands.h"
#include "platform/devices/NullOutputStream.h"

#include "NullClockRun.h"
#include "support/ToneSignals.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <string>

namespace {

constexpr int Rate = 44100;
// 44100 / 5 = 8820 frames per block.
constexpr int BlockFrames = Rate / 5;  // 200 ms

// Plays like the playback engine: one block at the start, then one block
// per request and one per block end, from a source of a fixed number of blocks.
struct Engine {
    explicit Engine(AudioPlayer2& p, int blocks, int frames = BlockFrames)
        : player(p), blocksLeft(blocks), blockFrames(frames)
    {
        QObject::connect(&player, &AudioPlayer2::RequestOnLoadArray, [this] { log += 'R'; feed(); });
        QObject::connect(&player, &AudioPlayer2::EndArrayPlay, [this] { log += 'E'; ++ended; feed(); });
        QObject::connect(&player, &AudioPlayer2::EndPlay, [this] { log += 'P'; });
        QObject::connect(&player, &AudioPlayer2::Timer, [this](int32_t current, int32_t, int32_t) {
            ++timers;
            lastCurrent = current;
        });
    }
    void start()
    {
        player.Play();
        feed();
    }
    void feed()
    {
        if (blocksLeft == 0)
            return;
        player.LoadArray(MakeCounter(nextFrame, blockFrames));
        nextFrame += blockFrames;
        --blocksLeft;
        ++loaded;
        // The read-ahead is the number of blocks loaded but not yet ended, and maxAhead keeps its
        // highest value.
        maxAhead = std::max(maxAhead, loaded - ended);
    }

    AudioPlayer2& player;
    int blocksLeft;
    int blockFrames;
    int64_t nextFrame = 0;
    int loaded = 0;
    int ended = 0;
    int maxAhead = 0;
    int timers = 0;
    int32_t lastCurrent = -1;
    std::string log;
};

class AudioPlayer2Test : public ::testing::Test {
protected:
    // The manual clock keeps results from depending on wall time or on the machine's audio
    // hardware.
    void SetUp() override { NullAudioClock::SetManual(true); }
    AudioPlayer2 player;
};

int Count(const std::string& s, char c)
{
    return static_cast<int>(std::count(s.begin(), s.end(), c));
}

TEST_F(AudioPlayer2Test, WholePlayEndsOnceAfterTheLastBlockWithBoundedReadAhead)
{
    Engine engine(player, 6);
    engine.start();
    // Events reach the engine only through the event loop, so the log stays empty until virtual
    // time runs.
    EXPECT_TRUE(engine.log.empty()) << "no event from inside Play or LoadArray";
    // Six blocks of 200 ms make 1200 ms of audio, so 1500 ms leaves time for the end of play.
    RunVirtualTime(1500);

    EXPECT_EQ(Count(engine.log, 'E'), 6);
    EXPECT_EQ(Count(engine.log, 'P'), 1);
    EXPECT_EQ(engine.log.back(), 'P');
    EXPECT_LT(engine.log.rfind('E'), engine.log.find('P'));
    EXPECT_LE(engine.maxAhead, 3);
    EXPECT_GE(engine.maxAhead, 2);
    // 6 × 8820 = 52920 frames, which is also the last position reported by Timer.
    EXPECT_EQ(player.PlayedSamples(), 6 * BlockFrames);
    EXPECT_EQ(engine.lastCurrent, 6 * BlockFrames);
}

TEST_F(AudioPlayer2Test, ReadAheadStaysBoundedOverALongPlay)
{
    // Rate / 50 = 882 frames, and 200 blocks of that make 4 s, so 4200 ms covers the end.
    Engine engine(player, 200, Rate / 50);  // 20 ms blocks, 4 s
    engine.start();
    RunVirtualTime(4200);
    EXPECT_EQ(Count(engine.log, 'P'), 1);
    EXPECT_LE(engine.maxAhead, 3);
    EXPECT_EQ(player.PlayedSamples(), 200 * (Rate / 50));
}

TEST_F(AudioPlayer2Test, PlayOnAnEmptyQueueAsksForABlockInsteadOfEnding)
{
    std::string log;
    QObject::connect(&player, &AudioPlayer2::RequestOnLoadArray, [&] { log += 'R'; });
    QObject::connect(&player, &AudioPlayer2::EndPlay, [&] { log += 'P'; });
    player.Play();
    // Play on an empty queue does not fail: it reports status 0 and asks for data.
    EXPECT_EQ(player.Status(), 0);
    DeliverEvents();
    EXPECT_EQ(log, "R");
    // Unanswered, the play has nothing more to wait for.
    RunVirtualTime(50);
    EXPECT_EQ(log, "RP");
}

TEST_F(AudioPlayer2Test, NoEventAfterStop)
{
    Engine engine(player, 6);
    engine.start();
    RunVirtualTime(300);
    const std::string before = engine.log;
    const int timersBefore = engine.timers;
    // Events are left waiting in the queue when Stop runs; none of them, and no later timer tick,
    // may reach the engine.
    NullAudioClock::Advance(3);  // events pending in the queue when Stop comes
    player.Stop();
    RunVirtualTime(2000);
    EXPECT_EQ(engine.log, before);
    EXPECT_EQ(engine.timers, timersBefore);
}

TEST_F(AudioPlayer2Test, ResetMidPlayRestartsTheCountAndGivesNoEndPlay)
{
    Engine engine(player, 4);
    engine.start();
    RunVirtualTime(300);
    ASSERT_EQ(Count(engine.log, 'P'), 0);
    // A seek: reset, then two blocks at once.
    player.Reset();
    // Reset sets the count back to zero at once, before any new block is loaded.
    EXPECT_EQ(player.PlayedSamples(), 0);
    engine.feed();
    engine.feed();
    RunVirtualTime(100);
    EXPECT_EQ(Count(engine.log, 'P'), 0);
    // Two blocks queued after the reset play straight on, so 100 ms gives about Rate / 10 = 4410
    // frames.
    EXPECT_NEAR(player.PlayedSamples(), Rate / 10, 1);
    RunVirtualTime(3000);
    EXPECT_EQ(Count(engine.log, 'P'), 1);
}

TEST_F(AudioPlayer2Test, PauseAsStopAndPlayRepeatsNoAudio)
{
    Engine engine(player, 10);
    engine.start();
    RunVirtualTime(333);
    // Pause as the engine does it: note the frames heard, stop; resume by
    // playing from that frame on.
    const int32_t heard = player.PlayedSamples();
    ASSERT_GT(heard, 0);
    const AudioBlock lastHeard = player.GetCurrentSamples(1);
    // MakeCounter fills each frame with its own index mod 32768, so the last frame heard carries
    // heard - 1.
    EXPECT_EQ(lastHeard.samples[0], static_cast<int16_t>((heard - 1) % 32768));
    player.Stop();
    RunVirtualTime(500);
    // Once stopped, the count must stay at the last frame heard.
    EXPECT_EQ(player.PlayedSamples(), heard);

    player.Play();
    player.LoadArray(MakeCounter(heard, BlockFrames));
    RunVirtualTime(100);
    const int32_t resumed = player.PlayedSamples();
    ASSERT_GT(resumed, 100);
    const AudioBlock sounding = player.GetCurrentSamples(resumed);
    for (int i = 0; i < resumed; ++i)
        ASSERT_EQ(sounding.samples[static_cast<size_t>(i) * 2], static_cast<int16_t>((heard + i) % 32768)) << i;
}

TEST_F(AudioPlayer2Test, PlayedSamplesFollowsTheVirtualClock)
{
    player.SetFormat(48000, 1);
    player.Play();
    AudioBlock block = MakeTone(440, -6, 48000 * 3, 48000, 1);
    player.LoadArray(block);
    for (int second = 1; second <= 2; ++second) {
        RunVirtualTime(1000);
        // With a 48 kHz mono format, each 1000 ms of virtual time adds exactly 48000 frames.
        EXPECT_EQ(player.PlayedSamples(), second * 48000);
    }
    EXPECT_EQ(player.SamplesToMilliseconds(player.PlayedSamples()), 2000);
    EXPECT_EQ(player.MillisecondsToSamples(2000), 96000);
}

TEST_F(AudioPlayer2Test, TimerComesEveryIntervalWithPeakLevels)
{
    struct Case { double dbfs; int level; };
    for (const Case c : {Case{0.0, 100}, Case{-20.0, 80}, Case{-60.0, 40}}) {
        AudioPlayer2 p;
        p.SetTimerInterval(30);
        std::vector<std::array<int32_t, 3>> ticks;
        QObject::connect(&p, &AudioPlayer2::Timer,
                         [&](int32_t cur, int32_t l, int32_t r) { ticks.push_back({cur, l, r}); });
        p.Play();
        p.LoadArray(MakeTone(1000, c.dbfs, Rate));
        RunVirtualTime(300);
        // A 30 ms interval over 300 ms gives exactly 10 ticks.
        ASSERT_EQ(ticks.size(), 10u) << c.dbfs;
        // The position after 300 ms is 44100 × 3 / 10 = 13230 frames.
        EXPECT_NEAR(ticks.back()[0], Rate * 3 / 10, 1);
        EXPECT_NEAR(ticks.back()[1], c.level, 1) << c.dbfs;
        EXPECT_NEAR(ticks.back()[2], c.level, 1) << c.dbfs;
    }
}

TEST_F(AudioPlayer2Test, CurrentSamplesAreZeroPaddedBeforeAnythingSounded)
{
    player.Play();
    player.LoadArray(MakeTone(1000, 0, Rate));
    RunVirtualTime(10);
    const AudioBlock block = player.GetCurrentSamples(4096);
    ASSERT_EQ(block.frames(), 4096);
    EXPECT_EQ(block.channels, 2);
    EXPECT_EQ(block.samples[0], 0);
    EXPECT_NE(block.samples.back(), 0);
}

// Plays one second of a tone and measures the last 100 ms of it.
double PlayedToneLevel(AudioPlayer2& p, double hz)
{
    p.Play();
    p.LoadArray(MakeTone(hz, -20, Rate));
    RunVirtualTime(500);
    // 4410 frames are the last 100 ms at 44100 Hz, long after the filters have settled.
    return ToneLevelDbfs(p.GetCurrentSamples(4410), hz);
}

TEST_F(AudioPlayer2Test, VolumeAndEqualizerShapeTheOutput)
{
    const int boosted = 5;  // band 6
    const double hz = EqualizerBands::CentreHz[boosted];
    struct Case { const char* name; int volume; bool eq; float gain; double expectDb; };
    // Half volume is 32768 / 65535 ≈ 0.5, about -6.02 dB, so -20 becomes -26.02; a 40 dB gain is
    // expected to clamp to 12, giving -8 like the +12 case.
    const Case cases[] = {
        {"flat", 65535, false, 0.0f, -20.0},
        {"half volume", 32768, false, 0.0f, -26.02},
        {"+12 dB band", 65535, true, 12.0f, -8.0},
        {"-12 dB band", 65535, true, -12.0f, -32.0},
        {"band set but equalizer off", 65535, false, 12.0f, -20.0},
        {"out of range gain is clamped", 65535, true, 40.0f, -8.0},
    };
    for (const Case& c : cases) {
        AudioPlayer2 p;
        p.SetVolume(c.volume);
        std::array<float, 13> bands{};
        bands[boosted] = c.gain;
        p.SetEqualizer(bands);
        p.SetEqualizerEnabled(c.eq);
        EXPECT_NEAR(PlayedToneLevel(p, hz), c.expectDb, 0.3) << c.name;
    }
}

TEST_F(AudioPlayer2Test, EqualizerLeavesOtherBandsAloneAndChangesWithoutClicks)
{
    std::array<float, 13> bands{};
    bands[2] = 12.0f;  // ~99 Hz
    player.SetEqualizer(bands);
    player.SetEqualizerEnabled(true);
    // Band 9's tone must pass at its own -20 dBFS while only band 2 is boosted.
    EXPECT_NEAR(PlayedToneLevel(player, EqualizerBands::CentreHz[9]), -20.0, 0.5);
    player.Stop();

    // A band swung from cut to boost during a tone: no sample jumps further
    // than the tone itself can move between two samples at the new level.
    bands = {};
    bands[5] = -12.0f;
    player.SetEqualizer(bands);
    player.Play();
    const double hz = EqualizerBands::CentreHz[5];
    player.LoadArray(MakeTone(hz, -20, Rate));
    RunVirtualTime(200);
    bands[5] = 12.0f;
    player.SetEqualizer(bands);
    RunVirtualTime(300);
    const AudioBlock out = player.GetCurrentSamples(Rate / 2);
    EXPECT_NEAR(ToneLevelDbfs(player.GetCurrentSamples(4410), hz), -8.0, 0.3);
    const double boostedPeak = 32767.0 * std::pow(10.0, -8.0 / 20.0);
    // The steepest step a sine makes between two samples is about 2π·hz/Rate times its peak, taken
    // here at the boosted -8 dBFS peak (≈13045), with 15% headroom.
    const double maxStep = 2.0 * std::numbers::pi * hz / Rate * boostedPeak;
    for (int64_t i = 1; i < out.frames(); ++i)
        ASSERT_LT(std::abs(out.samples[i * 2] - out.samples[(i - 1) * 2]), maxStep * 1.15) << i;
}

TEST_F(AudioPlayer2Test, DevicesOfEachMode)
{
    EXPECT_EQ(player.DeviceCount(), 1);
    player.SetDevice(0);
    EXPECT_TRUE(player.DeviceValid());
    // An index of 1 is already out of range, because the default mode has one device.
    for (int bad : {1, -1, 1000}) {
        player.SetDevice(bad);
        EXPECT_FALSE(player.DeviceValid()) << bad;
        player.Play();
        EXPECT_LT(player.Status(), 0) << bad;
    }

    // With TUNEMILL_AUDIO set to none, a player built afterwards has no device, so Play fails.
    qputenv("TUNEMILL_AUDIO", "none");
    AudioPlayer2 none;
    EXPECT_EQ(none.DeviceCount(), 0);
    EXPECT_FALSE(none.DeviceValid());
    none.Play();
    EXPECT_LT(none.Status(), 0);
}

TEST_F(AudioPlayer2Test, RejectsBadFormatsAndKeepsTheOldOne)
{
    for (auto [rate, channels] : {std::pair{0, 2}, {44100, 0}, {44100, 9}, {-5, 1}, {1000000, 2}}) {
        player.SetFormat(rate, channels);
        EXPECT_LT(player.Status(), 0);
        EXPECT_EQ(player.SampleRate(), 44100);
        EXPECT_EQ(player.Channels(), 2);
    }
    // An empty block is refused.
    EXPECT_FALSE(player.LoadArray(AudioBlock{}));
    // A valid format clears the negative status again.
    player.SetFormat(22050, 1);
    EXPECT_EQ(player.Status(), 0);
}

}
