// A drop of the seek knob in a file whose seek is slow: the window thread
// goes on with its events meanwhile, the knob stays where it was dropped, and
// the file then plays from there.

#include "app/frmMain.h"
#include "platform/audio/AudioFile2.h"
#include "platform/ui/ScriptedUi.h"
#include "playlist/PlayItems.h"
#include "support/StartupFiles.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <cmath>

namespace {

// Minutes of a tone in WMA, which the reader seeks by decoding up to the
// target from the start: a seek towards its end takes a while.
QString writeLongWma(const QString& name, int seconds)
{
    constexpr int kRate = 22050;
    AudioFile2 writer;
    writer.CreateFile(HomeFile(name), 0);
    EXPECT_EQ(writer.Status(), 0) << writer.ErrorText().toStdString();
    writer.SetInputFormat(kRate, 1);
    AudioBlock block;
    block.sampleRate = kRate;
    block.channels = 1;
    block.samples.resize(kRate);
    for (int s = 0; s < seconds; ++s) {
        for (int i = 0; i < kRate; ++i)
            block.samples[size_t(i)] = int16_t(8000 * std::sin((s * kRate + i) * 0.05));
        EXPECT_TRUE(writer.WriteArray(block));
    }
    writer.CloseFile();
    return HomeFile(name);
}

}

TEST(SeekWhilePlaying, TheWindowGoesOnAndTheKnobStaysWhereDropped)
{
    CurPlayItem = LastPlayItem = ClickedPlayItem = 0;
    SkipFirstRunLiveUpdate();
    ScriptedUi ui;
    frmMain form;
    ASSERT_TRUE(form.Form_Load());
    writeLongWma("long.wma", 240);
    form.AddFiletoList(HomeFile(""), "long.wma");
    form.ImagePlayButton_Click(2);
    ASSERT_TRUE(form.Playing());

    form.PictureStep_MouseDown(Qt::LeftButton);
    for (int i = 0; i < 30; ++i)
        form.PictureStep_MouseMove(Qt::LeftButton, 40);
    const double dropped = form.seekBar().knobLeft;
    ASSERT_GT(dropped, form.seekBar().LeftLimit() + 100);

    int ticks = 0;
    bool knobStayed = true;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        if (!form.SeekRunning())
            return;
        ++ticks;
        knobStayed = knobStayed && form.seekBar().knobLeft == dropped;
    });
    ticker.start(0);
    form.PictureStep_MouseUp(Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form.SeekRunning(); }, 60000));
    ticker.stop();
    EXPECT_GT(ticks, 0) << "the window thread waited for the seek";
    EXPECT_TRUE(knobStayed);
    // The file plays on from the drop: the knob moves on from there.
    ASSERT_TRUE(form.Playing());
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.seekBar().playedWidth > 0; }, 60000));
    EXPECT_NEAR(form.seekBar().knobLeft, dropped, 3);
    form.Menus.mnuStop->trigger();
}
