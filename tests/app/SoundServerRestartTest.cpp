// The main window over a sound server that is killed and started again (a
// crash, a restart of the desktop's server): playback waits under the
// paused lamp with its read-out standing still, goes on when the server is
// back and, in Continuous, plays the next row after the file's end; a
// recording stops as the Stop action stops it, with a whole file, and says
// so once. Runs on a PulseAudio of the test's own; skipped without one.

#include "app/frmMain.h"
#include "common/records/UpdateSettings.h"
#include "platform/audio/AudioFile2.h"
#include "platform/devices/AudioPlayer2.h"
#include "platform/devices/AudioRecord2.h"
#include "platform/ui/ScriptedUi.h"
#include "player/frmRecord.h"
#include "playlist/PlayItems.h"

#include "support/PrivateSoundServer.h"
#include "support/RecorderSetupAnswer.h"
#include "support/StartupFiles.h"
#include "support/TestFiles.h"
#include "support/TestWav.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <vector>

namespace {

class SoundServerRestartTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (const QString missing = PrivateSoundServer::Missing(); !missing.isEmpty())
            GTEST_SKIP() << missing.toStdString();
        CurPlayItem = LastPlayItem = ClickedPlayItem = 0;
        SkipFirstRunLiveUpdate();
        server_ = std::make_unique<PrivateSoundServer>();
        ASSERT_TRUE(server_->start()) << "the test's own sound server did not start";
    }

    std::unique_ptr<PrivateSoundServer> server_;
};

}

TEST_F(SoundServerRestartTest, PlaybackWaitsUnderThePausedLampThenTheNextRowFollowsInContinuous)
{
    ScriptedUi ui;
    frmMain form;
    ASSERT_TRUE(form.Form_Load());
    ASSERT_GE(form.AudioPlayer->DeviceCount(), 1);
    for (const char* name : {"a.wav", "b.wav"}) {
        WriteMonoWav(HomeFile(name), std::vector<short>(8000 * 4, 1000));
        form.AddFiletoList(HomeFile(""), name);
    }
    form.ImageRepeatModeBut_Click(0);
    CurPlayItem = 1;
    form.StartFilePlay();
    ASSERT_TRUE(form.Playing());
    ASSERT_EQ(LastPlayItem, 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.AudioPlayer->PlayedSamples() >= 8000 * 3 / 2; }, 20000))
        << "the play never got going";
    EXPECT_FALSE(form.ImageSmall[1]->isHidden());

    server_->kill();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form.ImageSmall[2]->isHidden(); }, 10000))
        << "the lamp still says playing over silence";
    EXPECT_TRUE(form.ImageSmall[1]->isHidden());
    EXPECT_TRUE(form.Playing());
    const double shownAt = form.seekBar().playedWidth;
    const int32_t heardAt = form.AudioPlayer->PlayedSamples();
    QTest::qWait(600);
    EXPECT_EQ(form.seekBar().playedWidth, shownAt) << "the read-out ran on while nothing was heard";
    EXPECT_EQ(form.AudioPlayer->PlayedSamples(), heardAt);
    EXPECT_EQ(LastPlayItem, 1);

    ASSERT_TRUE(server_->start()) << "the test's own sound server did not start again";
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.ImageSmall[2]->isHidden(); }, 10000)) << "the sound never went on";
    EXPECT_FALSE(form.ImageSmall[1]->isHidden());
    EXPECT_EQ(LastPlayItem, 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.Playing() && LastPlayItem == 2; }, 30000))
        << "the file never reached its end";
    EXPECT_TRUE(form.ListViewPlaylist->IsBold(2));
    EXPECT_TRUE(ui.messages().isEmpty());
    form.ImagePlayButton_Click(3);
}

TEST_F(SoundServerRestartTest, ARecordingWhoseServerGoesKeepsAWholeFileAndSaysSoOnce)
{
    ScriptedUi ui;
    frmMain form;
    ASSERT_TRUE(form.Form_Load());
    ASSERT_GE(form.AudioRecord->DeviceCount(), 1);
    ui.queueFiles(HomeFile(""), {QStringLiteral("cut.wav")}, 1);
    OkInRecorderSetupSoon();
    form.ImagePlayButton_Click(4);
    ASSERT_EQ(form.flgRecord, -1) << form.AudioRecord->ErrorText().toStdString();
    // A recording of a second and a half, as the recorder counts it: three
    // blocks and part of a fourth. (A new null sink sends nothing at first.)
    int32_t captured = 0;
    QObject::connect(form.AudioRecord.get(), &AudioRecord2::Timer, &form,
                     [&](int32_t current, int32_t, int32_t) { captured = current; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return captured >= 44100 * 8 / 5; }, 20000)) << "nothing was recorded";

    server_->kill();
    const int32_t capturedMs = captured / 44;
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.flgRecord == 0; }, 10000)) << "the recording went on without its input";
    EXPECT_TRUE(form.ImagePlayButton[4]->isEnabled());
    EXPECT_FALSE(form.ImagePlayButton[3]->isEnabled());
    QTest::qWait(300);
    ASSERT_EQ(ui.messages().size(), 1);
    const QString text = ui.messages().at(0).text;
    EXPECT_TRUE(text.startsWith(QStringLiteral("The recording stopped: The input was lost"))) << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral("\n\nThe file keeps what was recorded until then.")))
        << text.toStdString();

    AudioFile2 file;
    ASSERT_EQ(file.OpenFile(HomeFile("cut.wav")), 0);
    EXPECT_EQ(file.PCMSampleRate(), 44100);
    EXPECT_EQ(file.PCMChannels(), 2);
    // Every frame captured is kept, the last block's part too.
    EXPECT_GE(file.Duration(), capturedMs - 30);
    EXPECT_LT(file.Duration(), capturedMs + 500);
    int64_t frames = 0;
    for (AudioBlock block = file.ReadArray(8192); !block.empty(); block = file.ReadArray(8192))
        frames += block.frames();
    EXPECT_EQ(frames, file.Length());

    // A later Stop is the player's, and tells nothing more.
    form.ImagePlayButton_Click(3);
    EXPECT_EQ(ui.messages().size(), 1);
}
