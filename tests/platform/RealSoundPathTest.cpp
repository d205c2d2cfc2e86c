// The real sound path: a tone played through the sound server's null sink is
// recorded back from its loopback source. Runs where the test command has
// started that server (PULSE_SERVER), and skips elsewhere.

#include "platform/devices/AudioPlayer2.h"
#include "platform/devices/AudioRecord2.h"

#include "support/RealSoundLock.h"
#include "support/ToneSignals.h"
#include "support/ToneThroughPlayer.h"

#include <QElapsedTimer>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>


namespace {

class RealSoundPathTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("PULSE_SERVER"))
            GTEST_SKIP() << "No sound server: PULSE_SERVER is not set (scripts/test.sh starts one)";
        qunsetenv("TUNEMILL_AUDIO");
        sink_ = std::make_unique<RealSoundLock>();
    }
    void TearDown() override { sink_.reset(); }

    std::unique_ptr<RealSoundLock> sink_;
};

TEST_F(RealSoundPathTest, ToneThroughTheNullSinkComesBackFromTheLoopback)
{
    AudioPlayer2 player;
    AudioRecord2 recorder;
    if (player.DeviceCount() < 1 || recorder.DeviceCount() < 1)
        GTEST_SKIP() << "The sound server offers no output or no input device";
    player.SetDevice(0);
    recorder.SetDevice(0);
    ASSERT_TRUE(player.DeviceValid());
    ASSERT_TRUE(recorder.DeviceValid());

    std::vector<int16_t> recorded;
    QObject::connect(&recorder, &AudioRecord2::EndArrayRecord, [&](int32_t) {
        const AudioBlock block = recorder.GetArray();
        recorded.insert(recorded.end(), block.samples.begin(), block.samples.end());
    });
    recorder.SetFormat(44100, 2);
    recorder.SetBlockSize(recorder.MillisecondsToSamples(100));
    recorder.Record();
    ASSERT_EQ(recorder.Status(), 0) << recorder.ErrorText().toStdString();

    const int64_t totalFrames = 44100 * 2;
    const TonePlayResult play = PlayToneToTheEnd(player, 1000, -6, totalFrames);
    ASSERT_TRUE(play.started) << player.ErrorText().toStdString();
    EXPECT_TRUE(play.ended) << "the play did not end";
    EXPECT_NEAR(player.PlayedSamples(), totalFrames, 44100 / 10);
    QTest::qWait(200);
    recorder.Stop();
    QCoreApplication::processEvents();

    // The loudest second of the recording is the tone.
    AudioBlock capture;
    capture.samples = recorded;
    ASSERT_GT(capture.frames(), 44100);
    const AudioBlock window = ToneAfterOnset(capture);
    ASSERT_FALSE(window.empty()) << "no tone was recorded";
    EXPECT_NEAR(DominantFrequency(window), 1000.0, 2.0);
    EXPECT_NEAR(ToneLevelDbfs(window, 1000.0), -6.0, 1.0);
}

}

namespace {

TEST_F(RealSoundPathTest, DefaultInputOffersAMixerLineThatReadsBack)
{
    AudioRecord2 recorder;
    if (recorder.DeviceCount() < 1)
        GTEST_SKIP() << "The sound server offers no input device";
    ASSERT_GE(recorder.LastLineIndex(), 0);
    recorder.SetLine(0);
    ASSERT_TRUE(recorder.LineHasVolume());
    const int32_t before = recorder.LineVolume();
    recorder.SetLineVolume(32768);
    EXPECT_NEAR(recorder.LineVolume(), 32768, 700);
    recorder.SetLineVolume(before);
    EXPECT_NEAR(recorder.LineVolume(), before, 700);
}


// Stop drops what the server still holds: the tone ends within the
// recording's own delay, not a buffer later.
TEST_F(RealSoundPathTest, StopSilencesAtOnce)
{
    AudioPlayer2 player;
    AudioRecord2 recorder;
    if (player.DeviceCount() < 1 || recorder.DeviceCount() < 1)
        GTEST_SKIP() << "The sound server offers no output or no input device";
    int64_t captured = 0;
    int64_t lastLoud = -1;
    QObject::connect(&recorder, &AudioRecord2::EndArrayRecord, [&](int32_t) {
        const AudioBlock block = recorder.GetArray();
        for (int64_t f = 0; f < block.frames(); ++f)
            if (std::abs(block.samples[static_cast<size_t>(f * block.channels)]) > 2000)
                lastLoud = captured + f;
        captured += block.frames();
    });
    recorder.SetFormat(44100, 2);
    recorder.SetBlockSize(441);
    recorder.Record();
    ASSERT_EQ(recorder.Status(), 0) << recorder.ErrorText().toStdString();
    player.SetFormat(44100, 2);
    player.Play();
    ASSERT_EQ(player.Status(), 0) << player.ErrorText().toStdString();
    player.LoadArray(MakeTone(1000, -6, 44100 * 4));
    QElapsedTimer clock;
    clock.start();
    while (lastLoud < 0 && clock.elapsed() < 5000)
        QTest::qWait(5);
    ASSERT_GE(lastLoud, 0) << "the tone was never heard";
    QTest::qWait(300);
    player.Stop();
    const int64_t atStop = captured;
    QElapsedTimer sinceStop;
    sinceStop.start();
    QTest::qWait(1500);
    const int64_t heardSinceStop = captured - atStop;
    const int64_t playedSinceStop = sinceStop.elapsed() * 44100 / 1000;
    recorder.Stop();
    // A busy machine delivers the recording late: what the recording made up
    // beyond the time that passed was already in the server at the Stop, so
    // the Stop's place moves on by that much (never by more than it lagged).
    const int64_t backlogAtStop = std::max<int64_t>(0, heardSinceStop - playedSinceStop);
    // The recording trails the sink by its blocks and server buffer; a Stop
    // that let the stream's 240 ms play out would still overshoot this bound.
    EXPECT_LT(lastLoud - (atStop + backlogAtStop), 44100 * 200 / 1000)
        << "sound went on after Stop (backlog at the Stop: " << backlogAtStop << " frames)";
}

}
