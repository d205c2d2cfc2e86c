// The ripper window over image drives: opening, the drives, the disc states,
// media changes, closing and the events panel.

#include "RipperFixture.h"

#include "common/records/DriveAccessHint.h"
#include "common/widgets/ElidedControls.h"
#include "common/widgets/EventsPanel.h"
#include "common/skin/EventsSheet.h"
#include "common/skin/RipperLayout.h"
#include "platform/cd/AudioCDGrabber2.h"
#include "platform/cd/device/MediaWatcher.h"
#include "platform/controls/ImageControl.h"
#include "platform/controls/ReportListView.h"
#include "ripper/RipfrmWarning.h"
#include "support/DriveWarningLooks.h"
#include "support/LoopbackCddbServer.h"
#include "support/WindowAudit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <functional>

TEST_F(RipperTest, OpensOnTheFirstOfTwoDrivesWithMp3Chosen)
{
    const QString first = image("First", audioDisc());
    const QString second = image("Second", {{{75}, {75, "MODE1/2352", 2}}});
    setDrives({first, second});
    auto w = open();

    ASSERT_EQ(w->driveCombo->count(), 2);
    EXPECT_EQ(w->driveCombo->itemText(0), "[" + first + "]  Tunemill  Image Drive  1.0");
    EXPECT_EQ(w->driveCombo->currentIndex(), 0);
    // The name, longer than the list's face, shows there cut with "…".
    auto* drives = qobject_cast<ElidedComboBox*>(w->driveCombo);
    ASSERT_NE(drives, nullptr);
    const QString shown = drives->faceText();
    EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
    const QImage face = drives->grab().toImage();
    drives->setItemText(0, shown);
    EXPECT_EQ(drives->grab().toImage(), face) << "the face draws the cut name";
    // Restores the full name so the drive list is as it was for the checks and the drive switch
    // that follow.
    drives->setItemText(0, "[" + first + "]  Tunemill  Image Drive  1.0");
    const QStringList events = eventTexts(*w);
    ASSERT_GE(events.size(), 3);
    // Only the first three rows are pinned, in this order: the drive scan, the switch to the first
    // drive, then its refresh.
    EXPECT_EQ(events.mid(0, 3), QStringList({"Initializig CD-drives", "Switch to Tunemill Image Drive", "Refresh CD"}));
    EXPECT_EQ(w->viewEvent->rowIcon(1), int(EventIcon::Step));
    EXPECT_EQ(w->DiscText(), "CD-ROM");
    EXPECT_EQ(w->LabelSta[1]->text(), "CD-ROM");
    EXPECT_TRUE(idle(*w));
    EXPECT_EQ(w->TrackListView->RowCount(), 3);
    // Format codes run one above the format button index: ImageOpt[0] is code 1 (WAV), ImageOpt[1]
    // code 2, ImageOpt[2] code 3, so a fresh window has the second button lit and code 2.
    EXPECT_EQ(w->OutFormat, 2);
    EXPECT_TRUE(w->ImageOpt[1]->hasPicture());
    EXPECT_FALSE(w->ImageOpt[0]->hasPicture());
    // The window's AudioFile and the grabber's output file must agree from the start, before any
    // rip sets them.
    EXPECT_EQ(w->AudioFile, w->AudioCDGrabber2->OutputFile());

    // The user's choice of the second drive addresses it and refreshes.
    w->driveCombo->setCurrentIndex(1);
    // setCurrentIndex alone does not emit activated in Qt, so the user's pick is imitated by
    // emitting it by hand.
    emit w->driveCombo->activated(1);
    // Combo index 1 addresses drive number 2: drives are numbered from one here.
    EXPECT_EQ(w->AudioCDGrabber2->CurrentDrive(), 2);
    // mid(events.size()) keeps only the rows the switch added; the same two rows as at opening
    // follow it.
    EXPECT_EQ(eventTexts(*w).mid(events.size()), QStringList({"Switch to Tunemill Image Drive", "Refresh CD"}));
    EXPECT_EQ(trackCells(*w, 1), QStringList({"Session1_Track1", "Session2_Track1"}));
}

TEST_F(RipperTest, EachDiscStateShowsItsTextAndLeavesOnlyTheDriveChoiceWithoutADisc)
{
    const struct {
        const char* testLine;  // "" for none; "-" no cue (no disc); "bin" no BIN (a damaged image)
        const char* discText;
        bool box;
        bool idle;
    } cases[] = {
        {"-", "No disc", false, false},
        {"bin", "", false, false},
        {"REM TUNEMILL BLANK", "Empty disc", true, false},
        {"REM TUNEMILL MEDIA UNRECOGNIZED", "Unrecognized", false, false},
        {"", "CD-ROM", false, true},
        {"REM TUNEMILL DISCTYPE 1", "CD-R", false, true},
        {"REM TUNEMILL DISCTYPE 2", "CD-RW", false, true},
        {"REM TUNEMILL DISCTYPE 3", "DVD-ROM", false, true},
        {"REM TUNEMILL DISCTYPE 4", "DVD+R", false, true},
        {"REM TUNEMILL DISCTYPE 5", "DVD+RW", false, true},
        {"REM TUNEMILL DISCTYPE 6", "DVD-R", false, true},
        {"REM TUNEMILL DISCTYPE 7", "DVD-RW", false, true},
        {"REM TUNEMILL DISCTYPE 8", "DVD-RAM", false, true},
    };
    // Gives each case its own image name, so no case reads a file left behind by an earlier one.
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.testLine);
        TestCdImage disc = audioDisc(2);
        const QString line = QString::fromLatin1(c.testLine);
        // Only REM lines go into the cue sheet; "-" and "bin" are markers acted on below by
        // deleting a file.
        if (line.startsWith("REM"))
            disc.testLines << line;
        const QString cue = image(QStringLiteral("Disc%1").arg(n++), disc);
        if (line == "-")
            QFile::remove(cue);
        if (line == "bin")
            QFile::remove(QString(cue).replace(".cue", ".bin"));
        setDrives({cue});
        // Message boxes pile up across the cases in the fixture, so each case counts from its own
        // start.
        const int boxesBefore = ui.messages().size();
        auto w = open();
        EXPECT_EQ(w->DiscText(), c.discText);
        EXPECT_EQ(w->LabelSta[1]->text(), c.discText);
        EXPECT_EQ(idle(*w), c.idle);
        // Whatever the disc state, the drive combo and drive menu stay usable, so another drive
        // can always be picked.
        EXPECT_TRUE(w->driveCombo->isEnabled());
        EXPECT_TRUE(w->mnuDrive->isEnabled());
        EXPECT_EQ(w->mnuOptions->isEnabled(), c.idle);
        EXPECT_EQ(w->TrackListView->RowCount(), c.idle ? 2 : 0);
        EXPECT_TRUE(w->txtAlbum->text().isEmpty());
        // The blank disc's box comes at every refresh.
        w->ImageCMDButton_Click(4);
        // A blank disc gives two boxes: one from the refresh done while opening and one from the
        // refresh clicked just above.
        const int boxes = c.box ? 2 : 0;
        ASSERT_EQ(ui.messages().size() - boxesBefore, boxes);
        if (c.box)
            EXPECT_EQ(ui.messages().last().text, "Disc is empty or drive not support this disc type!");
        EXPECT_FALSE(w->Busy());
        // A damaged image says why in an error row.
        if (line == "bin")
            EXPECT_TRUE(eventTexts(*w).last().startsWith("The image's BIN is missing"));
        w->close();
        EXPECT_FALSE(w->isVisible());
    }
}

TEST_F(RipperTest, EjectingAndInsertingTheDiscRefreshesByItself)
{
    const QString cue = image("Disc", audioDisc(2));
    setDrives({cue});
    auto w = open();
    // Keeps the sheet's bytes so the same disc can be put back after the simulated eject.
    const QByteArray sheet = [&] {
        QFile f(cue);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    const int before = w->viewEvent->rowCount();

    // Deleting the cue is how an image drive loses its disc; the window must notice it unprompted.
    QFile::remove(cue);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->DiscText() == "No disc"; }, 30000));
    EXPECT_EQ(eventTexts(*w).mid(before), QStringList({"Eject disc", "Refresh CD"}));
    EXPECT_EQ(w->TrackListView->RowCount(), 0);

    // Put back whole at once, as a disc goes in.
    QFile f(cue + ".new");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(sheet);
    f.close();
    ASSERT_TRUE(QFile::rename(cue + ".new", cue));
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->TrackListView->RowCount() == 2; }, 30000));
    // before + 2 skips the eject's two rows, leaving the rows of the insertion.
    EXPECT_EQ(eventTexts(*w).mid(before + 2), QStringList({"Insert disc", "Refresh CD"}));
    EXPECT_TRUE(idle(*w));
}

TEST_F(RipperTest, WithoutAUsableDriveTheWindowSaysSoAndCloses)
{
    // No drive at all: the box.
    setDrives({});
    {
        auto w = open();
        // Without drives the window logs one row only, with the error icon, and the box carries
        // both a title and a text.
        EXPECT_EQ(eventTexts(*w), QStringList({"CD\\DVD drives were not detected!"}));
        EXPECT_EQ(w->viewEvent->rowIcon(1), int(EventIcon::Error));
        ASSERT_EQ(ui.messages().size(), 1);
        EXPECT_EQ(ui.messages()[0].text, "Compliant CD-RW recorders not found! (Some old recordres not supported)");
        EXPECT_EQ(ui.messages()[0].title, "Scanning buses error");
        EXPECT_EQ(w->driveCombo->count(), 0);
        w->close();
        EXPECT_FALSE(w->isVisible());
    }
    // Only denied drives: the access advice instead.
    setDrives({"!/dev/sr7"});
    Opened opened;
    CloseNextPopup(opened);
    auto w = open();
    EXPECT_EQ(opened.name, "RipfrmWarning");
    // Still one message in all: the denied drive brings the advice dialog, not a second box.
    EXPECT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(eventTexts(*w), QStringList({"CD\\DVD drives were not detected!"}));
    w->close();
    EXPECT_FALSE(w->isVisible());
}

TEST_F(RipperTest, TheAccessAdviceNamesTheDrivesAndEndsWithTheLinuxHint)
{
    RipfrmWarning warning("/dev/sr1, /dev/sr2", nullptr);
    EXPECT_EQ(warning.windowTitle(), "Access to CD/DVD drives is denied");
    EXPECT_EQ(warning.lblAccessDeniedDrives->text(), "/dev/sr1, /dev/sr2");
    const QStringList texts = warning.Texts();
    // Twelve lines in all; the checks pin the first, the eleventh and the last, which is the Linux
    // hint.
    ASSERT_EQ(texts.size(), 12);
    EXPECT_EQ(texts.first(), "Tunemill - Ripper was unable to access the following CD/DVD drives:");
    EXPECT_EQ(texts[10], "Set 'Restrict CD-ROM access to locally logged-on users only' to Enabled");
    EXPECT_EQ(texts.last(), QString::fromLatin1(kLinuxDriveAccessHint));
    // The Linux hint stands below the framed advice, as in the burner's warning.
    warning.show();
    QDir().mkpath(QStringLiteral("artefacts"));
    EXPECT_TRUE(warning.grab().save(QStringLiteral("artefacts/ripper-warning.png")));
    ExpectSoundLooks(warning);
    EXPECT_TRUE(HintStandsBelowTheFramedAdvice(warning));
    Click(warning.ImageCMD);
    EXPECT_EQ(warning.result(), QDialog::Accepted);
}

TEST_F(RipperTest, ClosingIsRefusedWhileTheAlbumQueryRuns)
{
    // Until its final status arrives through the event loop, the query runs.
    qputenv("TUNEMILL_FREEDB_URL", LoopbackCddbServer::refusedUrl().toUtf8());
    setDrives({image("Disc", audioDisc(2))});
    auto w = open();
    w->chkFreedbInfo->setChecked(true);
    // With the FreeDB box checked, the refresh starts the album query along with listing the
    // tracks.
    w->ImageCMDButton_Click(4);
    ASSERT_TRUE(w->Querying());
    EXPECT_EQ(w->ActivityText(), "Quering CD Album information from FreeDB server...");
    EXPECT_FALSE(idle(*w));
    EXPECT_EQ(w->TrackListView->RowCount(), 2);
    // Quit is ignored while the query runs: the window stays shown.
    w->ImageQuit_Click();
    EXPECT_TRUE(w->isVisible());
    // The final status ends the query; then the window closes.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w->Querying(); }, 60000));
    EXPECT_TRUE(idle(*w));
    w->ImageQuit_Click();
    EXPECT_FALSE(w->isVisible());
    // Clears the override so later tests use the default server address.
    qunsetenv("TUNEMILL_FREEDB_URL");
}

TEST_F(RipperTest, AMediaChangeDuringThePreviewWaitsForItsEnd)
{
    const QString cue = image("Disc", audioDisc(2));
    setDrives({cue});
    auto w = open();
    const int before = w->viewEvent->rowCount();
    // The preview stays open until its read has found the disc gone and the
    // watcher has had a few polls to see it.
    const QString gone = "The disc left " + cue;
    // The click below blocks in the preview's modal loop, so the removal and the closer are queued
    // to run inside that loop.
    QTimer::singleShot(0, [&] { QFile::remove(cue); });
    QDeadlineTimer patience(60000);
    // Polls every 20 ms until the preview has logged the disc leaving or 60 s pass, then allows
    // three watcher polls before closing whatever modal widget is active.
    std::function<void()> closeOnceGone = [&] {
        if (!eventTexts(*w).contains(gone) && !patience.hasExpired()) {
            QTimer::singleShot(20, w.get(), closeOnceGone);
            return;
        }
        QTimer::singleShot(3 * MediaWatcher::PollIntervalMs, w.get(), [] {
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
        });
    };
    QTimer::singleShot(0, w.get(), closeOnceGone);
    w->ImageCMDButton_Click(3);
    // The preview's next read found the disc gone and stopped with its row.
    EXPECT_EQ(eventTexts(*w).mid(before), QStringList({"Play CD, Track 1 from Session 1", gone}));
    // The preview's stop alone does not clear the list; the rows go only when the watcher's
    // refresh runs.
    EXPECT_EQ(w->TrackListView->RowCount(), 2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->DiscText() == "No disc"; }, 30000));
    // before + 4 covers the play row, the disc-left row, then the watcher's eject and refresh
    // rows.
    ASSERT_TRUE(QTest::qWaitFor([&] { return eventTexts(*w).size() >= before + 4; }, 30000));
    // The short wait lets any late row show up, so the check below also proves no second eject or
    // refresh was logged.
    QTest::qWait(300);  // nothing more follows
    EXPECT_EQ(eventTexts(*w).mid(before + 2), QStringList({"Eject disc", "Refresh CD"}));
}

TEST_F(RipperTest, TheEventsPanelStandsBelowTheFace)
{
    setDrives({image("Disc", audioDisc(1))});
    auto w = open();
    // The face and the events panel stack vertically, so the window's height is the sum of both
    // and its width is the face's alone.
    EXPECT_EQ(w->height(), RipperLayout::FaceHeight + EventsPanel::PanelHeight);
    EXPECT_EQ(w->width(), RipperLayout::FaceWidth);
    EXPECT_EQ(w->viewEvent->geometry().top(), RipperLayout::FaceHeight);
    EXPECT_EQ(w->TrackListView->geometry(), QRect(12, 256, 542, 148));
    EXPECT_GT(w->viewEvent->rowCount(), 0);
}
