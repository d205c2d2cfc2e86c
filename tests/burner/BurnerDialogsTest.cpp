/*
 * Drives the burner's write, recorder-choice and start-up scan dialogs through the fixture's
 * window and image recorder, checking texts, enabled states and what the recorder stores in its
 * disc.state file. Each test first sets the recorder with setIni. It then fills the playlist rows
 * and opens a window with openWith or open, and WithDialog runs the checks inside the modal dialog
 * while it is shown. writeThrough presses Write and samples the dialog on every progress report of
 * the writer, so stage order and button states are seen during the write and not only after it.
 */
#include "BurnerFixture.h"

#include "burner/CDfrmChooseRec.h"
#include "burner/CDfrmWrite.h"
#include "common/widgets/ReportBar.h"
#include "platform/cd/AudioCDWriter2.h"
#include "platform/controls/ImageControl.h"
#include "support/MouseInput.h"
#include "support/PictureButtonLooks.h"
#include "support/TestFiles.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Collects the combo texts in list order, so the first entries can be compared with mid(0, 3).
QStringList Items(const QComboBox* box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

// What writeThrough saw across the progress reports of one write. The two cancel flags start false
// and are ORed, so one enabled sighting sets them. lockedButtonsLookOff starts true and is ANDed,
// so a single report with Write or Advanced enabled, or not showing its sheet face, clears it.
struct WriteWatch {
    QStringList stages;
    QStringList captions;
    bool cancelEnabledBeforeWriting = false;
    bool cancelEnabledWhileFinalizing = false;
    bool lockedButtonsLookOff = true;
};

class BurnerDialogsTest : public BurnerTest {
protected:
    // Adds one row per name from the music folder, titled with the name, and opens the window with
    // 4 as its hand-over code. The writer's temporary folder is pointed at the test home so its
    // work files land there.
    std::unique_ptr<CDWriterMain> openWith(const QStringList& names)
    {
        for (const QString& name : names)
            rows.rows.push_back(row(musicFolder() + name, name));
        auto w = open(4);
        w->AudioCDWriter1->SetTempFolder(HomeFile(""));
        return w;
    }
    // Reads what the image recorder wrote to disc.state, such as LastWrite/Speed, LastWrite/Mode,
    // LastWrite/Method and Disc/Status.
    QSettings state() const { return QSettings(recorder.file("disc.state"), QSettings::IniFormat); }

    // Presses Write and follows the dialog until the write is idle again.
    static WriteWatch writeThrough(CDfrmWrite& d, CDWriterMain& w)
    {
        WriteWatch watch;
        // The lambda is tied to this local object, so the connection is dropped when writeThrough
        // returns and later reports cannot write into a WriteWatch that is gone.
        QObject context;
        QObject::connect(w.AudioCDWriter1.get(), &AudioCDWriter2::OperationProgress, &context, [&](int16_t) {
            // A stage is stored only when it differs from the previous one, so a stage reported
            // many times in a row appears once; captions are kept once each in first-seen order.
            const QString stage = d.driveStatusLbl->text();
            if (watch.stages.isEmpty() || watch.stages.last() != stage)
                watch.stages << stage;
            if (!watch.captions.contains(d.LabelCap->text()))
                watch.captions << d.LabelCap->text();
            if (stage == "Analyzing Audio Files..." || stage == "Filling Buffer...")
                watch.cancelEnabledBeforeWriting |= d.ImageCancel->isEnabled();
            if (stage == "Finalizing Disc...")
                watch.cancelEnabledWhileFinalizing |= d.ImageCancel->isEnabled();
            if (stage == "Writing Track...")
                watch.lockedButtonsLookOff &= !d.ImageWrite->isEnabled() && ShowsSheetFace(d.ImageWrite)
                                             && !d.ImageAdvanced->isEnabled() && ShowsSheetFace(d.ImageAdvanced);
        });
        // Click starts the write. The wait then pumps events for up to 60 s until both the
        // dialog's Writing flag and the writer's Busy are clear, and the watch is returned either
        // way.
        Click(d.ImageWrite);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !d.Writing && !w.AudioCDWriter1->Busy(); }, 60000));
        return watch;
    }
};

TEST_F(BurnerDialogsTest, SpeedListsFollowTheRecorder)
{
    struct Case {
        QByteArray ini;
        bool optimal;
        QStringList speeds;
    };
    // MaxSpeed alone gives a list falling by 2 from it (48, 46, 44). A Speeds list is shown
    // highest first, and an empty Speeds with MaxSpeed 0 gives a list starting at 64. The optimal
    // cases leave the check alone; with an empty Speeds one of them expects an empty combo.
    const Case cases[] = {
        {"[Recorder]\nMaxSpeed=48\n", false, {"48", "46", "44"}},
        {"[Recorder]\nSpeeds=1,3,5,7\n", false, {"7", "5", "3", "1"}},
        {"[Recorder]\nSpeeds=\nMaxSpeed=0\n", false, {"64", "62", "60"}},
        {"[Recorder]\nSpeeds=4,16,24\n", true, {"24", "16", "4"}},
        {"[Recorder]\nSpeeds=\n", true, {}},
    };
    wav("a.wav");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ini.toStdString());
        // The recorder is set before each new window is opened, so the window reads this case's
        // speeds.
        recorder.setIni(c.ini);
        auto w = openWith({"a.wav"});
        WithDialog<CDfrmWrite>([&] { w->WriteDisc(); }, [&](CDfrmWrite& d) {
            if (!c.optimal)
                d.OptimalSpeedCheck->click();
            // ProgressBar3 holds 1 once the optimal check was clicked and 0 when it was left
            // alone; only the first three speeds are compared.
            EXPECT_EQ(d.ProgressBar3->value(), c.optimal ? 0 : 1);
            EXPECT_EQ(Items(d.speedCombo).mid(0, 3), c.speeds.mid(0, 3));
            if (c.speeds.isEmpty()) {
                EXPECT_EQ(d.speedCombo->count(), 0);
            } else {
                // The first, highest speed is preselected and becomes BurnSpeed, 48 for the first
                // case.
                EXPECT_EQ(d.speedCombo->currentIndex(), 0);
                EXPECT_EQ(d.BurnSpeed, c.speeds[0].toInt());
            }
        });
    }
}

TEST_F(BurnerDialogsTest, WritesAtTrackAndSessionAtOnceShowTheirStagesAndEndIdle)
{
    WriteCounterWav(musicFolder() + "a.wav", 0, 3 * 44100);
    WriteCounterWav(musicFolder() + "b.wav", 0, 3 * 44100);
    // PaceMs=5 lets each stage give several progress reports. Type=2 makes the medium a CD-RW,
    // which the quick erase further down needs.
    recorder.setIni("[Recorder]\nPaceMs=5\n[Medium]\nType=2\n");
    auto w = openWith({"a.wav", "b.wav"});
    WithDialog<CDfrmWrite>([&] { w->WriteDisc(); }, [&](CDfrmWrite& d) {
        // findText returns -1 if 16 is not listed, and setCurrentIndex(-1) would clear the choice;
        // the chosen 16 is what LastWrite/Speed records.
        d.speedCombo->setCurrentIndex(d.speedCombo->findText("16"));
        const WriteWatch watch = writeThrough(d, *w);
        EXPECT_TRUE(watch.stages.contains("Analyzing Audio Files..."));
        EXPECT_TRUE(watch.stages.contains("Writing Track..."));
        EXPECT_TRUE(watch.stages.contains("Closing track..."));
        EXPECT_TRUE(watch.stages.contains("Finalizing Disc..."));
        // Cancel stays disabled before writing and while finalizing, and Write and Advanced are
        // locked with their sheet face throughout Writing Track.
        EXPECT_FALSE(watch.cancelEnabledBeforeWriting);
        EXPECT_FALSE(watch.cancelEnabledWhileFinalizing);
        EXPECT_TRUE(watch.lockedButtonsLookOff);
        EXPECT_TRUE(watch.captions.contains("Burning... (Current drive burning method set to AUTO)"));
        EXPECT_EQ(messages().count("Burned CD Successfully!"), 1);
        // Idle again.
        EXPECT_EQ(d.driveStatusLbl->text(), "Idle");
        EXPECT_EQ(d.LabelCap->text(), "Write");
        EXPECT_EQ(d.driveWriteBlocksLbl->text(), "0");
        EXPECT_EQ(d.ProgressBar1->value(), 0);
        EXPECT_TRUE(d.ImageWrite->isEnabled());
        EXPECT_TRUE(ShowsSheetFace(d.ImageWrite));
        EXPECT_TRUE(d.speedCombo->isEnabled());
    });
    // The recorder keeps 16 as the last speed and marks the finalized disc closed. The burner's
    // status panel shows the same after its own re-read.
    EXPECT_EQ(state().value("LastWrite/Speed").toInt(), 16);
    EXPECT_EQ(state().value("Disc/Status").toString(), "closed");
    EXPECT_EQ(w->LabelSta[1]->text(), "Closed");  // the burner's status re-read

    // Session at once after a quick erase: its caption; Manual refused there.
    ASSERT_EQ(w->AudioCDWriter1->StartErase(true), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w->AudioCDWriter1->Busy(); }, 60000));
    // Option 1 selects session at once, which the recorder stores as LastWrite/Mode 1.
    w->ImageOpt_Click(1);
    WithDialog<CDfrmWrite>([&] { w->WriteDisc(); }, [&](CDfrmWrite& d) {
        Click(d.ImageAdvanced);
        // Manual needs track at once, so here the click is answered with a message, Auto is
        // checked again and WriteMethod stays 0.
        d.optWriteMethodManual->click();
        EXPECT_TRUE(messages().contains(
            "Manual drive burning methods available only for Track-At-Once cd writing method!"));
        EXPECT_TRUE(d.optWriteMethodAuto->isChecked());
        EXPECT_EQ(w->AudioCDWriter1->WriteMethod(), 0);
        const WriteWatch watch = writeThrough(d, *w);
        EXPECT_TRUE(watch.captions.contains("Burning... (Session at Once)"));
    });
    EXPECT_EQ(state().value("LastWrite/Mode").toInt(), 1);
}

TEST_F(BurnerDialogsTest, AManualMethodAndNoFinalizeGoToTheRecord)
{
    WriteCounterWav(musicFolder() + "a.wav", 0, 44100);
    auto w = openWith({"a.wav"});
    WithDialog<CDfrmWrite>([&] { w->WriteDisc(); }, [&](CDfrmWrite& d) {
        Click(d.ImageAdvanced);
        EXPECT_TRUE(d.PictureAdopt->isVisible());
        d.optWriteMethodManual->click();
        // Index 3 shows as METHOD 4 in the caption and is stored as LastWrite/Method 4, one above
        // the index. activated is emitted by hand because setCurrentIndex alone does not emit it.
        d.cmbManualWriteMethod->setCurrentIndex(3);
        emit d.cmbManualWriteMethod->activated(3);
        // Releasing LabelQ hides the PictureAdopt panel that Advanced showed.
        Release(d.LabelQ);
        EXPECT_FALSE(d.PictureAdopt->isVisible());
        // The check is clicked only when checked, so it ends unchecked whatever its start. The
        // writer's Finalize then reads false and the disc stays open.
        if (d.FinilizeCDCheck->isChecked())
            d.FinilizeCDCheck->click();
        EXPECT_FALSE(w->AudioCDWriter1->Finalize());
        const WriteWatch watch = writeThrough(d, *w);
        EXPECT_TRUE(watch.captions.contains("Burning... (Current drive burning method set to METHOD 4)"));
    });
    EXPECT_EQ(state().value("LastWrite/Method").toInt(), 4);
    EXPECT_EQ(state().value("Disc/Status").toString(), "open");
}

TEST_F(BurnerDialogsTest, FailuresAndCancelEndIdleWithTheDiscUnchanged)
{
    WriteCounterWav(musicFolder() + "a.wav", 0, 10 * 44100);
    struct Case {
        const char* name;
        QByteArray ini;
        bool cancel;
        int errorBoxes;
    };
    // The failure case makes the recorder fail the write at 50 % with code -117, shown in one
    // Error box. The cancel case paces the recorder at 30 ms so Cancel becomes enabled while the
    // write still runs; it shows no box.
    const Case cases[] = {
        {"failure at 50%", "[Failure]\nAt=write\nPercent=50\nCode=-117\nText=Laser trouble\n", false, 1},
        {"cancel", "[Recorder]\nPaceMs=30\n", true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        recorder.setIni(c.ini);
        auto w = openWith({"a.wav"});
        // Messages shown before this window are skipped, so only this case's boxes are counted.
        const int before = ui.messages().size();
        WithDialog<CDfrmWrite>([&] { w->WriteDisc(); }, [&](CDfrmWrite& d) {
            Click(d.ImageWrite);
            if (c.cancel) {
                // Cancel is disabled in the early stages, so the test waits until it is enabled
                // before clicking.
                ASSERT_TRUE(QTest::qWaitFor([&] { return d.ImageCancel->isEnabled(); }, 60000));
                Click(d.ImageCancel);
            }
            ASSERT_TRUE(QTest::qWaitFor([&] { return !d.Writing; }, 60000));
            EXPECT_EQ(d.driveStatusLbl->text(), "Idle");
            EXPECT_TRUE(d.ImageWrite->isEnabled());
            // The failure is shown as a box, while the window's error stays 0 in both cases.
            EXPECT_EQ(w->error, 0);
        });
        const QStringList shown = messages().mid(before);
        EXPECT_EQ(shown.filter("Error:").size(), c.errorBoxes) << shown.join('|').toStdString();
        EXPECT_FALSE(shown.contains("Burned CD Successfully!"));
        // No disc.bin means neither the failed nor the cancelled write left a disc image.
        EXPECT_FALSE(QFile::exists(recorder.file("disc.bin")));
    }
    // A closed disc is refused before anything locks.
    recorder.setIni("[Medium]\nStatus=closed\n");
    auto w = openWith({"a.wav"});
    WithDialog<CDfrmWrite>([&] { w->WriteDisc(); }, [&](CDfrmWrite& d) {
        Click(d.ImageWrite);
        EXPECT_EQ(messages().last(), "Disc is not writable by this control! Please insert the CD-R or CD-RW disc.");
        EXPECT_TRUE(d.speedCombo->isEnabled());
        EXPECT_EQ(d.driveStatusLbl->text(), "Idle");
    });
}

TEST_F(BurnerDialogsTest, ClosingDuringAWriteLeavesItRunningAndTheBurnerStays)
{
    WriteCounterWav(musicFolder() + "a.wav", 0, 10 * 44100);
    recorder.setIni("[Recorder]\nPaceMs=40\n");
    auto w = openWith({"a.wav"});
    WithDialog<CDfrmWrite>([&] { w->WriteDisc(); }, [&](CDfrmWrite& d) {
        Click(d.ImageWrite);
        // Waiting for WriteStage 2 closes the dialog in the middle of the write, not before it
        // starts.
        ASSERT_TRUE(QTest::qWaitFor([&] { return w->AudioCDWriter1->WriteStage() == 2; }, 60000));
        Release(d.LabelQuit);
    });
    ASSERT_TRUE(w->AudioCDWriter1->Busy());
    // Closing the burner while the writer is busy is refused with a message, and the window stays
    // visible.
    w->close();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(messages().last(), "A disc is being written. Close the burner when the write has ended.");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w->AudioCDWriter1->Busy(); }, 60000));
    // qWait lets events queued at the write's end run before the checks. With the dialog gone no
    // success box appears, yet the disc status is still re-read.
    QTest::qWait(50);
    EXPECT_FALSE(messages().contains("Burned CD Successfully!"));
    EXPECT_EQ(w->LabelSta[1]->text(), "Closed");  // re-read at the write's end
    // Once the writer is idle the same close succeeds.
    w->close();
    EXPECT_FALSE(w->isVisible());
}

TEST_F(BurnerDialogsTest, TheRecorderChoiceStartsAtRecorderOneEachTime)
{
    // Three recorder folders: the fixture's own, a second with BurnProof off, a 2,097,152-byte
    // buffer and a CD-RW, and a third with a 4,718,592-byte buffer. The buffers show as 2.0 MB and
    // 4.5 MB, bytes divided by 1,048,576.
    RecorderFolder second("[Recorder]\nVendor=SECOND\nBurnProof=false\nBufferSize=2097152\n[Medium]\nType=2\n");
    RecorderFolder third("[Recorder]\nVendor=THIRD\nBufferSize=4718592\n");
    UseBurnDirs({recorder.path(), second.path(), third.path()});
    auto w = open(0);
    WithDialog<CDfrmChooseRec>([&] { w->mnuChooseRecorder->trigger(); }, [&](CDfrmChooseRec& d) {
        ASSERT_EQ(d.driveCombo->count(), 3);
        EXPECT_TRUE(d.driveCombo->itemText(1).startsWith(" SECOND  "));
        // The dialog starts at drive 1, the first folder. Combo index i selects drive i + 1, so
        // picking index 1 last leaves CurrentDrive at 2.
        EXPECT_EQ(w->AudioCDWriter1->CurrentDrive(), 1);
        EXPECT_EQ(d.driveLetterLbl->text(), recorder.path());
        EXPECT_EQ(d.driveBurnProofLbl->text(), "Yes");
        EXPECT_EQ(d.driveBufferSizeLbl->text(), "2.0 MB");
        d.driveCombo->setCurrentIndex(2);
        emit d.driveCombo->activated(2);
        EXPECT_EQ(d.driveLetterLbl->text(), third.path());
        EXPECT_EQ(d.driveBufferSizeLbl->text(), "4.5 MB");
        d.driveCombo->setCurrentIndex(1);
        emit d.driveCombo->activated(1);
        EXPECT_EQ(d.driveBurnProofLbl->text(), "No");
        EXPECT_EQ(d.driveBufferSizeLbl->text(), "2.0 MB");
        // Choosing a drive re-reads its disc, so the main window's type panel shows recorder 2's
        // CD-RW.
        EXPECT_EQ(w->LabelSta[0]->text(), "CD-RW");  // the disc of recorder 2
    });
    EXPECT_EQ(w->AudioCDWriter1->CurrentDrive(), 2);
    // Reopening resets the choice to drive 1 even though drive 2 was chosen before.
    WithDialog<CDfrmChooseRec>([&] { w->mnuChooseRecorder->trigger(); },
                               [&](CDfrmChooseRec&) { EXPECT_EQ(w->AudioCDWriter1->CurrentDrive(), 1); });
}

TEST_F(BurnerDialogsTest, AFailedScanShowsTheWarningOrTheBoxNeverBoth)
{
    // The denied case passes /dev/sr5 behind a leading !, which the scan reports in the
    // CDfrmWarning dialog. With no folders the scan shows the not-found message instead; neither
    // case shows an Error box.
    for (bool denied : {true, false}) {
        SCOPED_TRACE(denied ? "denied" : "none");
        UseBurnDirs(denied ? QStringList{"!/dev/sr5"} : QStringList{});
        bool warned = false;
        QString deniedText;
        QString hint;
        // The zero timer runs inside the modal loop the warning starts during open, so it can read
        // the labels and close the dialog. Any other modal widget is skipped by the name check.
        QTimer::singleShot(0, [&] {
            if (auto* warning = QApplication::activeModalWidget(); warning && warning->objectName() == "CDfrmWarning") {
                warned = true;
                const QList<QLabel*> labels = warning->findChildren<QLabel*>();
                for (QLabel* l : labels)
                    if (l->text() == "/dev/sr5")
                        deniedText = l->text();
                // The hint is the last label of the warning.
                hint = labels.last()->text();
                warning->close();
            }
        });
        const int before = ui.messages().size();
        auto w = open(0);
        const QStringList shown = messages().mid(before);
        EXPECT_EQ(warned, denied);
        EXPECT_EQ(shown.filter("Compliant CD-RW recorders not found!").size(), denied ? 0 : 1);
        EXPECT_TRUE(shown.filter("Error:").isEmpty());
        if (denied) {
            EXPECT_EQ(deniedText, "/dev/sr5");
            EXPECT_TRUE(hint.startsWith("On Linux: your user must belong"));
        }
    }
}

}
