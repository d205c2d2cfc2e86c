// One recording through the real sound path: a tone played into the sound
// server's null sink is recorded from its loopback source into a WAV file by
// the Record and Stop actions. Runs where the test command has started that
// server (PULSE_SERVER), and skips elsewhere.

#include "app/frmMain.h"
#include "common/records/UpdateSettings.h"
#include "platform/audio/AudioFile2.h"
#include "platform/devices/AudioPlayer2.h"
#include "platform/devices/AudioRecord2.h"
#include "platform/ui/ScriptedUi.h"
#include "player/frmRecord.h"

#include "support/RealSoundLock.h"
#include "support/RecorderSetupAnswer.h"
#include "support/StartupFiles.h"
#include "support/TestFiles.h"
#include "support/ToneSignals.h"
#include "support/ToneThroughPlayer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

// Records a tone through the real sound server and reads the WAV back. The test skips without
// PULSE_SERVER, and skips again when the server offers no input device. Otherwise it starts Record
// (button 4) into real.wav, answering the set-up dialog with OK. It then plays two seconds of a
// 1000 Hz tone on output device 0 and stops with button 3. The file must be 44100 Hz stereo, last
// between two seconds and the measured time plus 1.5 s, and have its strongest frequency within 2
// Hz of 1000 once the tone starts.
TEST(RecorderRealSoundTest, ToneFromTheLoopbackIsRecordedIntoAWavFile)
{
    if (qEnvironmentVariableIsEmpty("PULSE_SERVER"))
        GTEST_SKIP() << "No sound server: PULSE_SERVER is not set (scripts/test.sh starts one)";
    qunsetenv("TUNEMILL_AUDIO");
    const RealSoundLock sink;
    SkipFirstRunLiveUpdate();

    ScriptedUi ui;
    frmMain form;
    ASSERT_TRUE(form.Form_Load());
    if (form.AudioRecord->DeviceCount() < 1)
        GTEST_SKIP() << "The sound server offers no input device";
    ui.queueFiles(HomeFile(""), {QStringLiteral("real.wav")}, 1);
    OkInRecorderSetupSoon();
    form.ImagePlayButton_Click(4);
    ASSERT_EQ(form.flgRecord, -1) << form.AudioRecord->ErrorText().toStdString();

    QElapsedTimer clock;
    clock.start();
    AudioPlayer2 player;
    player.SetDevice(0);
    // 44100 * 2 frames at 44100 Hz is two seconds of tone, which is why the file's duration must
    // exceed 2000 below.
    const TonePlayResult play = PlayToneToTheEnd(player, 1000, -6, 44100 * 2);
    ASSERT_TRUE(play.started) << player.ErrorText().toStdString();
    EXPECT_TRUE(play.ended);
    // The extra 300 ms lets the tail of the tone reach the recording before Stop.
    QTest::qWait(300);
    // The time from the start of playback to Stop bounds the recording from above; the check below
    // allows 1500 ms of slack over it for the recording's own start.
    const qint64 recordedMs = clock.elapsed();
    form.ImagePlayButton_Click(3);
    EXPECT_EQ(form.flgRecord, 0);

    AudioFile2 file;
    ASSERT_EQ(file.OpenFile(HomeFile("real.wav")), 0);
    EXPECT_EQ(file.PCMSampleRate(), 44100);
    EXPECT_EQ(file.PCMChannels(), 2);
    EXPECT_GT(file.Duration(), 2000);
    EXPECT_LT(file.Duration(), recordedMs + 1500);
    AudioBlock capture;
    for (AudioBlock block = file.ReadArray(8192); !block.empty(); block = file.ReadArray(8192))
        capture.samples.insert(capture.samples.end(), block.samples.begin(), block.samples.end());
    capture.sampleRate = 44100;
    capture.channels = 2;
    // Only the part after the tone begins is measured; an empty window means no onset was found in
    // the capture.
    const AudioBlock window = ToneAfterOnset(capture);
    ASSERT_FALSE(window.empty()) << "no tone was recorded";
    EXPECT_NEAR(DominantFrequency(window), 1000.0, 2.0);
}
