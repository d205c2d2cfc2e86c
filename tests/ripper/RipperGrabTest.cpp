// Rips through the real window: FreeDB titles as file names, tags read back,
// percent cells, cancel, the scratched-disc notice and unusable folders.

#include "RipperFixture.h"

#include "common/records/AppGlobals.h"
#include "common/records/ConPathRecord.h"
#include "platform/cd/AudioCDGrabber2.h"
#include "platform/controls/ImageControl.h"
#include "platform/controls/ReportListView.h"
#include "support/Leftovers.h"
#include "support/LoopbackCddbServer.h"
#include "support/QtPrinters.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <taglib/fileref.h>
#include <taglib/tpropertymap.h>

namespace {

// Gives the first value of a TagLib property as UTF-8, or an empty string when the file cannot be
// opened or the key is absent.
QString Prop(const QString& file, const char* key)
{
    TagLib::FileRef ref(QFile::encodeName(file).constData());
    if (ref.isNull())
        return QString();
    const TagLib::PropertyMap map = ref.file()->properties();
    const auto it = map.find(key);
    return it == map.end() || it->second.isEmpty() ? QString() : QString::fromStdString(it->second.front().to8Bit(true));
}

// The default wait is 60 s; it ends once the window reports that no rip is running.
bool WaitRipEnd(RipfrmMain& w, int ms = 60000)
{
    return QTest::qWaitFor([&] { return !w.Ripping(); }, ms);
}

QString Home()
{
    return qEnvironmentVariable("TUNEMILL_HOME");
}

}

TEST_F(RipperTest, FreeDBTitlesNameTheRippedFilesAndTheirTagsCarryTheAlbum)
{
    LoopbackCddbServer server;
    const QString longTitle = QString(300, QChar('L'));
    // Each title checks a naming rule: '/', '*' and '?' become '-', the BEL control character
    // becomes '-', and 300 letters are cut to 243, so with ".mp3" the name is 247 bytes.
    server.album.titles = QStringList{"AC/DC *Best*?", "Bell\x07time", longTitle};
    qputenv("TUNEMILL_FREEDB_URL", server.url().toUtf8());
    setDrives({image("Disc", audioDisc(3))});
    auto w = open();
    w->chkFreedbInfo->click();
    // Waits for the look-up to fill the names before the rip takes them as file names.
    ASSERT_TRUE(QTest::qWaitFor([&] { return idle(*w) && !w->Busy(); }, 30000));
    const QString out = Home() + "/Rips";
    w->txtOutputDirectory->setText(out);
    w->ImageCMDButton_Click(0);  // MP3, chosen at the first activation
    // During a rip, the rip button hides, button 5 (Cancel) shows and the drive list is disabled.
    EXPECT_FALSE(w->ImageCMDButton[0]->isVisible());
    EXPECT_TRUE(w->ImageCMDButton[5]->isVisible());
    EXPECT_FALSE(w->driveCombo->isEnabled());
    w->close();
    EXPECT_TRUE(w->isVisible()) << "closing is refused during a rip";
    ASSERT_TRUE(WaitRipEnd(*w));

    // The expected names: the filtered first two titles and the long title cut to 243 letters.
    const QString files[] = {out + "/AC-DC -Best--.mp3", out + "/Bell-time.mp3",
                             out + "/" + QString(243, QChar('L')) + ".mp3"};
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(QFile::exists(files[i])) << QDir(out).entryList(QDir::Files).join("|").toStdString();
        EXPECT_EQ(Prop(files[i], "TRACKNUMBER").section('/', 0, 0), QString::number(i + 1));
        EXPECT_EQ(Prop(files[i], "ARTIST"), "The Counters");
        EXPECT_EQ(Prop(files[i], "ALBUM"), "Sectors");
        EXPECT_EQ(Prop(files[i], "GENRE"), "Rock");
        EXPECT_EQ(Prop(files[i], "COMMENT"), "Ripped by Tunemill " + AppVersion + " " + QString::number(AppBuild));
    }
    // The tag keeps the title as it came, while the file name has it filtered.
    EXPECT_EQ(Prop(files[0], "TITLE"), "AC/DC *Best*?");
    // Column 4 holds each row's percent.
    EXPECT_EQ(trackCells(*w, 4), (QStringList{"100.00%", "100.00%", "100.00%"}));
    EXPECT_TRUE(idle(*w));
    EXPECT_TRUE(w->ActivityText().isEmpty());
    EXPECT_TRUE(w->ImageCMDButton[0]->isVisible());
    EXPECT_FALSE(w->ImageCMDButton[5]->isVisible());
    // The folder of a successful rip is written to the Conpath record.
    EXPECT_EQ(ReadConPathFile().record.RipPath, out);
}

TEST_F(RipperTest, ThreeOfTenCheckedLeaveTheOthersUntouched)
{
    setDrives({image("Disc", audioDisc(10))});
    auto w = open();
    for (int i = 1; i <= 10; ++i) {
        // Only rows 3, 7 and 9 are checked. Every percent cell is set to "old", so any row the rip
        // touched shows up.
        w->TrackListView->SetChecked(i, i == 3 || i == 7 || i == 9);
        w->TrackListView->SetCell(i, 4, "old");
    }
    w->ImageOpt_Click(0);  // WAV
    w->txtOutputDirectory->setText(Home() + "/out");
    w->ImageCMDButton_Click(0);
    ASSERT_TRUE(WaitRipEnd(*w));
    const QStringList percents = trackCells(*w, 4);
    for (int i = 1; i <= 10; ++i)
        EXPECT_EQ(percents[i - 1], (i == 3 || i == 7 || i == 9) ? "100.00%" : "old") << i;
    // Track numbers count the ripped tracks in order, not their disc positions: Track7 is the
    // second ripped and Track9 the third.
    EXPECT_EQ(Prop(Home() + "/out/Session1_Track7.wav", "TRACKNUMBER").section('/', 0, 0), "2");
    EXPECT_EQ(Prop(Home() + "/out/Session1_Track9.wav", "TRACKNUMBER").section('/', 0, 0), "3");
}

TEST_F(RipperTest, ARipWithFailedTracksEndsWithOneRowNamingThem)
{
    setDrives({image("Disc", audioDisc(3))});
    auto w = open();
    w->ImageOpt_Click(0);  // WAV
    const QString out = Home() + "/out";
    // A folder with the file's name makes track 2 fail while tracks 1 and 3 still rip.
    ASSERT_TRUE(QDir().mkpath(out + "/Session1_Track2.wav"));  // a folder where the file should go
    w->txtOutputDirectory->setText(out);
    const int before = int(eventTexts(*w).size());
    w->ImageCMDButton_Click(0);
    ASSERT_TRUE(WaitRipEnd(*w));
    const QStringList rows = eventTexts(*w).mid(before);
    ASSERT_FALSE(rows.isEmpty());
    EXPECT_EQ(rows.last(), "1 of 3 tracks were not ripped: 'Session1_Track2'") << rows.join('|').toStdString();
    // The failure summary appears once, not once per failed track.
    EXPECT_EQ(rows.count(rows.last()), 1);
    EXPECT_TRUE(QFileInfo(out + "/Session1_Track3.wav").isFile());
    EXPECT_TRUE(idle(*w));
}

TEST_F(RipperTest, ARipFirstRemovesTheCopiesKilledRipsLeftInItsFolder)
{
    setDrives({image("Disc", audioDisc(1))});
    auto w = open();
    w->ImageOpt_Click(0);  // WAV
    const QString out = Home() + "/out";
    const Leftovers planted = PlantLeftovers(out, "Session1_Track1.wav");
    w->txtOutputDirectory->setText(out);
    w->ImageCMDButton_Click(0);
    ASSERT_TRUE(WaitRipEnd(*w));
    // After the rip, the folder holds only the planted files counted as theirs; the other planted
    // copies are gone.
    EXPECT_EQ(planted.remaining(out), planted.theirs);
    EXPECT_EQ(Prop(out + "/Session1_Track1.wav", "TRACKNUMBER").section('/', 0, 0), "1");
}

TEST_F(RipperTest, CancelAnsweredNoGoesOnAndYesThrowsTheTrackAway)
{
    // Three tracks of 150 sectors, two seconds each.
    TestCdImage disc{std::vector<TestCdTrack>(3, TestCdTrack{150}), {"REM TUNEMILL SPEED 4"}};
    setDrives({image("Disc", disc)});
    auto w = open();
    w->ImageOpt_Click(0);
    const QString out = Home() + "/out";
    w->txtOutputDirectory->setText(out);
    ASSERT_TRUE(QDir().mkpath(out));
    w->ImageCMDButton_Click(0);
    // Waits until the first row's percent has moved off its starting text, so the cancel arrives
    // mid-rip.
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->TrackListView->Cell(1, 4) != "0%" && w->TrackListView->Cell(1, 4) != ".00%"; }, 30000));
    // No to "Are you sure?" lets the rip go on to the second track.
    ui.queueButton(MsgResult::No);
    w->ImageCMDButton_Click(5);
    EXPECT_EQ(ui.messages().last().text, "Are you sure?");
    EXPECT_EQ(ui.messages().last().icon, MsgIcon::Exclamation);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->CurGrab() == 2; }, 30000));
    // Clicks and checks change nothing mid-rip.
    w->TrackListView->SetChecked(3, false);
    w->TrackListView_ItemCheck(3);
    EXPECT_TRUE(w->TrackListView->IsChecked(3));
    // Yes cancels during track 2: its partial file is removed and track 3 never starts.
    ui.queueButton(MsgResult::Yes);
    w->ImageCMDButton_Click(5);
    ASSERT_TRUE(WaitRipEnd(*w));
    EXPECT_TRUE(QFile::exists(out + "/Session1_Track1.wav"));
    EXPECT_FALSE(QFile::exists(out + "/Session1_Track2.wav"));
    EXPECT_FALSE(QFile::exists(out + "/Session1_Track3.wav"));
    const QStringList rows = eventTexts(*w);
    // The last row names the discarded file by its full path.
    EXPECT_EQ(rows.last(), "Cancelled: '" + out + "/Session1_Track2.wav' was not kept");
    EXPECT_TRUE(rows.contains("Cancel"));
    EXPECT_TRUE(idle(*w));
}

TEST_F(RipperTest, TheScratchedDiscNoticeComesOncePerOpening)
{
    TestCdImage disc{{{40}, {40}}, {"REM TUNEMILL BADSECTOR 1 10 ALWAYS", "REM TUNEMILL BADSECTOR 2 10 ALWAYS"}};
    setDrives({image("Disc", disc)});
    auto w = open();
    w->ImageOpt_Click(0);
    w->txtOutputDirectory->setText(Home() + "/out");
    int optionsShown = 0;
    // Parented to the window, so the watcher goes with it. It counts each grab-options dialog and
    // closes it, so the rip can go on.
    auto* watch = new QTimer(w.get());
    watch->setInterval(5);
    QObject::connect(watch, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal->objectName() == "RipfrmGrabOptions" && modal->isVisible()) {
            ++optionsShown;
            modal->close();
        }
    });
    watch->start();
    // Two rips in the same window; the notice and the options dialog are expected on the first
    // only.
    for (int rip = 0; rip < 2; ++rip) {
        w->ImageCMDButton_Click(0);
        ASSERT_TRUE(WaitRipEnd(*w));
    }
    EXPECT_EQ(optionsShown, 1);
    int notices = 0;
    for (const MessageBoxRequest& m : ui.messages())
        notices += m.text.startsWith("AudioCDGrabber detects that this CD may be scratched.") ? 1 : 0;
    EXPECT_EQ(notices, 1);
    // With one attempt allowed, the bad sector is reported as attempt 1 of 1.
    EXPECT_TRUE(eventTexts(*w).contains("Attempt 1 of 1 attempts of reading the track sector 10"));
}

TEST_F(RipperTest, AnUnusableFolderSaysSoAndGrabsNothing)
{
    setDrives({image("Disc", audioDisc(1))});
    auto w = open();
    // Both boxes are unusable: a folder whose parent is missing, and /proc/self, which holds files
    // but takes no new ones.
    for (const QString& box : {Home() + "/no/parent", QString("/proc/self")}) {
        w->txtOutputDirectory->setText(box);
        const int rows = int(eventTexts(*w).size());
        w->ImageCMDButton_Click(0);
        ASSERT_TRUE(WaitRipEnd(*w));
        EXPECT_EQ(ui.messages().last().text, "Invalid Output path!");
        EXPECT_EQ(ui.messages().last().icon, MsgIcon::Exclamation);
        // The rip stops before grabbing, so no event rows are added.
        EXPECT_EQ(eventTexts(*w).size(), rows);
        EXPECT_TRUE(idle(*w));
    }
}

TEST_F(RipperTest, AnEmptyBoxRipsIntoTheMusicFolderMadeThenAndAStoredFolderIsUsedAsItIs)
{
    setDrives({image("Disc", audioDisc(1))});
    // The music folder does not exist yet; the rip has to create it.
    ASSERT_FALSE(QFileInfo::exists(music));
    {
        // A first start: no Conpath.dat, and the box shows the music folder,
        // where a rip goes; emptied, the box rips there too.
        auto w = open();
        EXPECT_EQ(w->txtOutputDirectory->text(), music);
        EXPECT_FALSE(QFileInfo::exists(music)) << "showing the folder makes nothing";
        w->txtOutputDirectory->setText("");
        w->ImageOpt_Click(0);
        w->ImageCMDButton_Click(0);
        ASSERT_TRUE(WaitRipEnd(*w));
        EXPECT_TRUE(QFileInfo(music + "/Session1_Track1.wav").isFile());
        EXPECT_EQ(QDir(music).entryList(QDir::Files), QStringList({"Session1_Track1.wav"}));
        // The box stays as it was, and so does the field.
        EXPECT_EQ(w->txtOutputDirectory->text(), "");
        EXPECT_EQ(ReadConPathFile().record.RipPath, "");
        w->close();
    }
    {
        // A stored folder: shown, and the rip goes there.
        const QString stored = Home() + "/Rips";
        // Stored before open, so the new window shows this folder.
        ASSERT_TRUE(UpdateConPathFile([&](ConPathRecord& r) { r.RipPath = stored; }));
        auto w = open();
        EXPECT_EQ(w->txtOutputDirectory->text(), stored);
        w->ImageOpt_Click(0);
        w->ImageCMDButton_Click(0);
        ASSERT_TRUE(WaitRipEnd(*w));
        EXPECT_TRUE(QFileInfo(stored + "/Session1_Track1.wav").isFile());
        // The music folder still holds only the first rip's file, so the second rip went to the
        // stored folder alone.
        EXPECT_EQ(QDir(music).entryList(QDir::Files), QStringList({"Session1_Track1.wav"}));
        w->close();
    }
}
