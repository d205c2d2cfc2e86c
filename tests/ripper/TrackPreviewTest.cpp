// The track preview on an image drive and the null output on a manual
// clock: start, read-out, seek, previous and next, the buffer size, the
// track's end, a disc that leaves, and the read settings it gives back.

#include "RipperFixture.h"

#include "common/widgets/EventsPanel.h"
#include "platform/NullClockRun.h"
#include "platform/audio/AudioBlock.h"
#include "platform/cd/AudioCDGrabber2.h"
#include "platform/controls/ReportListView.h"
#include "platform/devices/AudioPlayer2.h"
#include "ripper/RipfrmPlayTrack.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>

namespace {

constexpr int kFramesPerSector = 588;

class TrackPreviewTest : public RipperTest {
protected:
    void SetUp() override { NullAudioClock::SetManual(true); }
    void TearDown() override { NullAudioClock::SetManual(false); }

    // The preview of the selected row, as the window opens it, its player
    // events passed on by the window.
    std::unique_ptr<RipfrmPlayTrack> preview(RipfrmMain& w)
    {
        auto d = std::make_unique<RipfrmPlayTrack>(&w);
        w.PlayTrack = d.get();
        return d;
    }

    // The frame (from the disc's start) at which the grabber's preview read
    // now stands, from the counter samples of the image.
    static int64_t readPosition(RipfrmMain& w)
    {
        AudioBlock block;
        w.AudioCDGrabber2->ReadSectors(1, block);
        return block.empty() ? -1 : block.samples.at(0);
    }

    static void select(RipfrmMain& w, int row)
    {
        w.TrackListView->SetSelected(row, true);
        w.TrackListView_ItemClick(row);
    }
};

}

TEST_F(TrackPreviewTest, PlaysTheTrackToItsEndAndGivesTheReadSettingsBack)
{
    setDrives({image("Disc", audioDisc(2))});
    auto w = open();
    ::AudioCDGrabber2& grabber = *w->AudioCDGrabber2;
    grabber.SetReadMode(4);
    grabber.SetReadAttempts(7);
    grabber.SetErrorAction(2);
    select(*w, 2);

    auto d = preview(*w);
    EXPECT_EQ(d->windowTitle(), "Play Current Track - 2");
    EXPECT_EQ(d->lblCurrentPlayTime->text(), "Current Second: 00.000");
    EXPECT_TRUE(d->flgPlaying);
    EXPECT_FALSE(d->Image1[0]->isEnabled());
    EXPECT_TRUE(d->Image1[1]->isEnabled());
    EXPECT_TRUE(d->slPosition->isEnabled());
    EXPECT_EQ(grabber.ReadMode(), 0);
    EXPECT_EQ(grabber.ReadAttempts(), 0);
    EXPECT_EQ(grabber.ErrorAction(), 0);

    // Track 2 is 85 sectors, just under 1.134 s.
    RunVirtualTime(500);
    EXPECT_TRUE(d->lblCurrentPlayTime->text().startsWith("Current second: 00."));
    EXPECT_GT(d->slPosition->value(), 30);
    EXPECT_GT(d->Meter[0]->value(), 2);  // the counter samples are loud
    RunVirtualTime(1200);
    EXPECT_FALSE(d->flgPlaying);
    EXPECT_EQ(d->lblCurrentPlayTime->text(), "Current second: 00.000");
    EXPECT_EQ(d->slPosition->value(), 0);
    EXPECT_FALSE(d->slPosition->isEnabled());
    EXPECT_EQ(d->Meter[1]->value(), 0);
    EXPECT_TRUE(ui.messages().isEmpty());

    // Play again, then close while playing.
    d->Image1_Click(0);
    RunVirtualTime(100);
    EXPECT_TRUE(d->flgPlaying);
    d->ImageCMD_Click();
    EXPECT_FALSE(d->flgPlaying);
    EXPECT_EQ(grabber.ReadMode(), 4);
    EXPECT_EQ(grabber.ReadAttempts(), 7);
    EXPECT_EQ(grabber.ErrorAction(), 2);
}

TEST_F(TrackPreviewTest, SeekingToHalfOfALongTrackReadsFromItsMiddle)
{
    setDrives({image("Disc", {{{20000}}})});
    auto w = open();
    auto d = preview(*w);
    RunVirtualTime(20);

    d->slPosition_MouseDown();
    d->slPosition->setValue(50);
    d->slPosition_MouseUp();
    EXPECT_EQ(d->SeekOffset, 10000 * kFramesPerSector);
    // Two blocks of 26 sectors were read from sector 10,000 on.
    EXPECT_EQ(readPosition(*w), (10000 + 2 * 26) * kFramesPerSector % 32768);
    RunVirtualTime(60);  // a timer tick
    EXPECT_TRUE(d->lblCurrentPlayTime->text().startsWith("Current second: 133.3"))
        << d->lblCurrentPlayTime->text().toStdString();
    EXPECT_EQ(d->slPosition->value(), 50);
}

TEST_F(TrackPreviewTest, BufferBoxSetsTheSizeOfTheNextRead)
{
    setDrives({image("Disc", {{{2000}}})});
    auto w = open();
    auto d = preview(*w);  // no block read yet: the player's request waits

    const struct { const char* text; int sectors; int slider; } entries[] = {
        {"12abc", 12, 12}, {"0", 1, 5}, {"-3", 1, 5}, {"12.6", 13, 13}, {"31", 31, 30}, {"40000", 32767, 30},
    };
    int64_t at = 0;
    for (const auto& e : entries) {
        d->txtBuffer->setText(QString::fromLatin1(e.text));
        EXPECT_EQ(d->BufferSectors, e.sectors) << e.text;
        EXPECT_EQ(d->slBuffer->value(), e.slider) << e.text;
        if (e.sectors > 100)
            continue;  // would read past the track
        d->FeedTrackBuffer();
        at += e.sectors + 1;  // the block, then our one-sector probe
        EXPECT_EQ(readPosition(*w), (at - 1) * kFramesPerSector % 32768) << e.text;
    }
    // An empty box changes nothing.
    d->txtBuffer->setText(QString());
    EXPECT_EQ(d->BufferSectors, 32767);
    // The slider's release takes its value and writes it into the box.
    d->slBuffer->setValue(20);
    d->slBuffer_MouseUp();
    EXPECT_EQ(d->BufferSectors, 20);
    EXPECT_EQ(d->txtBuffer->text(), "20");
}

TEST_F(TrackPreviewTest, PreviousAndNextNeverPlayADataTrack)
{
    const struct {
        std::vector<TestCdTrack> tracks;
        int selected;
        const char* mode;
        int expectedRow;  // 0: only stops
    } cases[] = {
        {{{75}, {75}, {75, "MODE1/2352", 2}}, 2, "NEXT", 1},
        {{{75}, {75}, {75, "MODE1/2352", 2}}, 1, "LAST", 1},
        {{{75}, {75}, {75, "MODE1/2352", 2}}, 1, "NEXT", 2},
        {{{75, "MODE1/2352"}, {75}, {75}}, 2, "LAST", 0},
        {{{75, "MODE1/2352"}, {75}, {75}}, 3, "NEXT", 0},
        {{{75, "MODE1/2352"}, {75}, {75}}, 3, "LAST", 2},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(n);
        setDrives({image(QStringLiteral("Disc%1").arg(n++), {c.tracks})});
        auto w = open();
        select(*w, c.selected);
        auto d = preview(*w);
        RunVirtualTime(20);
        d->LastNext(QString::fromLatin1(c.mode));
        if (c.expectedRow == 0) {
            EXPECT_FALSE(d->flgPlaying);
            EXPECT_EQ(w->SelectedTrackRow(), c.selected);
        } else {
            EXPECT_TRUE(d->flgPlaying);
            EXPECT_EQ(w->SelectedTrackRow(), c.expectedRow);
            EXPECT_EQ(w->AudioCDGrabber2->CurrentTrack(), w->TrackListView->Tag(c.expectedRow) % 100);
            EXPECT_EQ(d->windowTitle(), QStringLiteral("Play Current Track - %1").arg(c.expectedRow));
        }
        EXPECT_TRUE(ui.messages().isEmpty());
        d->ImageCMD_Click();
    }
}

TEST_F(TrackPreviewTest, ADiscRemovedWhilePlayingStopsThePreviewWithItsBox)
{
    const QString cue = image("Disc", {{{2000}}});
    setDrives({cue});
    auto w = open();
    auto d = preview(*w);
    RunVirtualTime(100);
    const int before = w->viewEvent->rowCount();
    ASSERT_TRUE(QFile::remove(cue));
    RunVirtualTime(1000);
    EXPECT_FALSE(d->flgPlaying);
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_TRUE(ui.messages().at(0).text.startsWith("Error during playing the track! The disc left"))
        << ui.messages().at(0).text.toStdString();
    const QStringList rows = eventTexts(*w).mid(before);
    ASSERT_FALSE(rows.isEmpty());
    EXPECT_TRUE(rows.at(0).startsWith("The disc left"));
    d->ImageCMD_Click();
    EXPECT_EQ(w->AudioCDGrabber2->ReadMode(), 1);
}
