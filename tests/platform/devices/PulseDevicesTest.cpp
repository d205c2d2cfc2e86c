// The sound server's devices as the player and the recorder see them, and an
// input stream's gain, on the test command's sound server (PULSE_SERVER:
// a null sink as the default output, a remap of its monitor as the default
// input); skipped elsewhere.

#include "platform/devices/AudioDeviceList.h"
#include "platform/devices/AudioPlayer2.h"
#include "platform/devices/InputStream.h"

#include "support/RealSoundLock.h"
#include "support/ToneSignals.h"
#include "support/ToneThroughPlayer.h"

#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

class PulseDevicesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("PULSE_SERVER"))
            GTEST_SKIP() << "No sound server: PULSE_SERVER is not set (scripts/test.sh starts one)";
        qunsetenv("TUNEMILL_AUDIO");
    }
};

TEST_F(PulseDevicesTest, ListsPutTheDefaultFirstAndLeaveTheSinksMonitorsOut)
{
    const std::vector<AudioDeviceEntry> outputs = ListOutputDevices();
    const std::vector<AudioDeviceEntry> inputs = ListInputDevices();
    ASSERT_FALSE(outputs.empty());
    ASSERT_FALSE(inputs.empty());
    EXPECT_EQ(outputs.front().id, QByteArray("tunemill_null"));
    EXPECT_EQ(inputs.front().id, QByteArray("tunemill_loopback"));
    for (const AudioDeviceEntry& input : inputs) {
        EXPECT_FALSE(input.id.endsWith(".monitor")) << input.id.toStdString();
        EXPECT_FALSE(input.isNull);
        EXPECT_FALSE(input.name.isEmpty());
    }
}

TEST_F(PulseDevicesTest, InputGainScalesWhatIsRecorded)
{
    RealSoundLock sink;
    const std::vector<AudioDeviceEntry> inputs = ListInputDevices();
    ASSERT_FALSE(inputs.empty());
    std::unique_ptr<InputStream> input = InputStream::Create(inputs.front());
    input->setGain(0.5);
    ASSERT_TRUE(input->start(44100, 2)) << input->errorText().toStdString();
    AudioBlock capture;
    capture.sampleRate = 44100;
    capture.channels = 2;
    QObject::connect(input.get(), &InputStream::progressed, [&](qint64) { input->takeCaptured(capture.samples); });

    AudioPlayer2 player;
    player.SetDevice(0);
    const TonePlayResult play = PlayToneToTheEnd(player, 1000, -1, 44100 * 2);
    ASSERT_TRUE(play.started) << player.ErrorText().toStdString();
    QTest::qWait(200);
    input->takeCaptured(capture.samples);
    input->stop();

    const AudioBlock window = ToneAfterOnset(capture);
    ASSERT_FALSE(window.empty()) << "no tone was recorded";
    EXPECT_NEAR(DominantFrequency(window), 1000.0, 2.0);
    // Half the amplitude: 6 dB under the tone as played.
    EXPECT_NEAR(ToneLevelDbfs(window, 1000.0), -7.0, 1.0);
}

}
