// The track list: its rows from the disc, what the user may check, and the
// texts and tags behind them.

#include "RipperFixture.h"

#include "platform/cd/AudioCDGrabber2.h"
#include "platform/controls/ReportListView.h"
#include "ripper/RipTexts.h"

TEST(RipTexts, NamesTypesDurationsTagsAndDiscTexts)
{
    EXPECT_EQ(TrackRowName(0, 2, false, "Ignored"), "Session1_Track3");
    EXPECT_EQ(TrackRowName(1, 0, true, ""), "Session2_Track1");
    EXPECT_EQ(TrackRowName(0, 0, true, "Intro"), "Intro");
    const char* types[] = {"", "AUDIO", "DATA (Mode 1)", "DATA (Mode 2)", "DATA (Mode 2, Form 1)",
                           "DATA (Mode 2, Form 2)", ""};
    for (int t = 0; t <= 6; ++t)
        EXPECT_EQ(TrackTypeText(t), types[t]) << t;
    EXPECT_EQ(TrackDurationText(4, 7, 253), "4:07:253");
    EXPECT_EQ(TrackDurationText(12, 0, 5), "12:00:005");
    // Tags and their split, also for the 99-track corners.
    const struct {
        int session, track;
        uint16_t tag;
    } tags[] = {{0, 0, 0}, {0, 74, 74}, {1, 0, 100}, {1, 59, 159}, {2, 98, 298}};
    for (const auto& t : tags) {
        EXPECT_EQ(TrackTag(t.session, t.track), t.tag);
        EXPECT_EQ(SplitTrackTag(t.tag).session, t.session);
        EXPECT_EQ(SplitTrackTag(t.tag).track, t.track);
    }
    EXPECT_EQ(DiscTypeText(0), "CD-ROM");
    EXPECT_EQ(DiscTypeText(8), "DVD-RAM");
    EXPECT_FALSE(DiscTypeText(9));
    EXPECT_FALSE(DiscTypeText(-1));
    EXPECT_EQ(DriveItemText("/dev/sr0", "HL-DT-ST", "DVDRAM GH24NSD1", "LG00"),
              "[/dev/sr0]  HL-DT-ST  DVDRAM GH24NSD1  LG00");
    // A disc the drive cannot read has no session, and is told as such.
    EXPECT_EQ(DiscStateOf(0, 0), DiscState::NoDisc);
    EXPECT_EQ(DiscStateOf(2, 0), DiscState::Unrecognised);
    EXPECT_EQ(DiscStateOf(1, 0), DiscState::Empty);
    EXPECT_EQ(DiscStateOf(1, 2), DiscState::Readable);
}

TEST_F(RipperTest, ADiscOfAnAudioAndADataSessionListsEveryTrack)
{
    TestCdImage disc;
    disc.tracks = {{18544}, {150}, {75, "MODE1/2352", 2}};
    setDrives({image("Mixed", disc)});
    auto w = open();
    EXPECT_EQ(trackCells(*w, 1), QStringList({"Session1_Track1", "Session1_Track2", "Session2_Track1"}));
    EXPECT_EQ(trackCells(*w, 2), QStringList({"AUDIO", "AUDIO", "DATA (Mode 1)"}));
    EXPECT_EQ(trackCells(*w, 3), QStringList({"4:07:253", "0:02:000", "0:01:000"}));
    EXPECT_EQ(trackCells(*w, 4), QStringList({"0%", "0%", "0%"}));
    EXPECT_EQ(trackChecks(*w), QList<bool>({true, true, false}));
    ReportListView& list = *w->TrackListView;
    EXPECT_EQ(list.Tag(1), 0);
    EXPECT_EQ(list.Tag(2), 1);
    EXPECT_EQ(list.Tag(3), 100);
    EXPECT_EQ(list.Text(3), "");
    EXPECT_TRUE(list.IsSelected(1));
    EXPECT_EQ(w->AudioCDGrabber2->CurrentSession(), 0);
    EXPECT_EQ(w->AudioCDGrabber2->CurrentTrack(), 0);

    // A click selects the track; checking the data row is undone at once.
    w->TrackListView_ItemClick(2);
    EXPECT_EQ(w->AudioCDGrabber2->CurrentTrack(), 1);
    list.SetChecked(3, true);
    w->TrackListView_ItemCheck(3);
    EXPECT_EQ(trackChecks(*w), QList<bool>({true, true, false}));
    EXPECT_TRUE(list.IsSelected(3));
    EXPECT_EQ(w->AudioCDGrabber2->CurrentSession(), 1);
    EXPECT_EQ(w->AudioCDGrabber2->CurrentTrack(), 0);

    // Uncheck all clears every row; check all takes only the audio rows.
    w->ImageCMDButton_Click(2);
    EXPECT_EQ(trackChecks(*w), QList<bool>({false, false, false}));
    w->ImageCMDButton_Click(1);
    EXPECT_EQ(trackChecks(*w), QList<bool>({true, true, false}));

    // The preview of a data track: the box only.
    w->ImageCMDButton_Click(3);
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].text, "Selected track type is not AUDIO!");
}

TEST_F(RipperTest, DuringAGrabTheListRefusesClicksAndChecks)
{
    setDrives({image("Disc", audioDisc(3))});
    auto w = open();
    w->flgGrabbing = -1;
    w->TrackListView_ItemClick(3);
    EXPECT_EQ(w->AudioCDGrabber2->CurrentTrack(), 0);
    w->TrackListView->SetChecked(2, false);
    w->TrackListView_ItemCheck(2);
    EXPECT_EQ(trackChecks(*w), QList<bool>({true, true, true}));
    w->flgGrabbing = 0;
}
