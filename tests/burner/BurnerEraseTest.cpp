// The erase dialog and the disc information dialog on image recorders.

#include "BurnerFixture.h"

#include "burner/CDfrmDiscInfo.h"
#include "burner/CDfrmErase.h"
#include "common/widgets/ReportBar.h"
#include "platform/cd/AudioCDWriter2.h"
#include "platform/controls/ImageControl.h"
#include "support/MouseInput.h"
#include "support/TestFiles.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTest>

namespace {

// Erase and disc info tests, where burn first puts a real track on the image disc so an erase has
// something to remove.
class BurnerEraseTest : public BurnerTest {
protected:
    // Burns one second of sound to the recorder's disc through the writer
    // alone, then lets the burner read its status again.
    void burn(CDWriterMain& w, bool finalize)
    {
        // burn bypasses the write dialog: it clears the writer's list, adds one track and starts
        // directly, failing the test unless StartWrite returns 0. RefreshDiskInfo afterwards
        // updates the status panels that checks such as LabelSta[1] read.
        AudioCDWriter2& writer = *w.AudioCDWriter1;
        const QString track = musicFolder() + "a.wav";
        WriteCounterWav(track, 0, 44100);
        writer.SetTempFolder(HomeFile(""));
        writer.ClearTracks();
        writer.AddTrack(track);
        writer.SetFinalize(finalize);
        ASSERT_EQ(writer.StartWrite(), 0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !writer.Busy(); }, 60000));
        w.RefreshDiskInfo();
    }
    QString discStatus() const
    {
        // Disc/Status as the recorder wrote it to disc.state, for example closed or blank.
        return QSettings(recorder.file("disc.state"), QSettings::IniFormat).value("Disc/Status").toString();
    }
};

// Percentages, without the zeros.
QList<int> NonZero(const QList<int>& values)
{
    // The bar is reset to 0 when the erase ends, so zeros are left out before the bar's values are
    // compared with the writer's reports.
    QList<int> out;
    for (int v : values)
        if (v != 0)
            out << v;
    return out;
}

TEST_F(BurnerEraseTest, QuickFullAndFailingErasesOfAClosedRewritableDisc)
{
    struct Case {
        const char* name;
        bool quick;
        QByteArray failure;
    };
    // The cases run in order: the quick case stores its report count in quickReports and the full
    // case must exceed it, so full must stay after quick. The failing case makes the recorder stop
    // a full erase at 50 % with code -120.
    const Case cases[] = {
        {"quick", true, {}},
        {"full", false, {}},
        {"failing midway", false, "[Failure]\nAt=erase\nPercent=50\nCode=-120\nText=Erase trouble\n"},
    };
    const QByteArray rewritable = "[Recorder]\nPaceMs=10\n[Medium]\nType=2\n";
    qsizetype quickReports = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty image disc, then burns and finalizes it so the erase
        // begins from a closed CD-RW.
        for (const char* name : {"disc.cue", "disc.bin", "disc.state"})
            QFile::remove(recorder.file(name));
        recorder.setIni(rewritable);
        auto w = open(0);
        burn(*w, true);
        ASSERT_EQ(w->LabelSta[1]->text(), "Closed");
        // The failure section is added only after the burn, so the burn itself runs with the plain
        // rewritable settings.
        recorder.setIni(rewritable + c.failure);
        // The disc files are kept so the failing case can show the disc was left as it was.
        const QList<QByteArray> discBefore = recorder.discFiles();
        const qsizetype shownBefore = ui.messages().size();
        QList<int> reported;
        // Every percentage the writer reports is collected; the connection is tied to the window
        // and ends with it.
        QObject::connect(w->AudioCDWriter1.get(), &AudioCDWriter2::OperationProgress, w.get(),
                         [&](int16_t percent) { reported << percent; });
        QList<int> bar;

        WithDialog<CDfrmErase>([&] { w->mnuErase->trigger(); }, [&](CDfrmErase& d) {
            EXPECT_EQ(d.windowTitle(), "Erase");
            EXPECT_EQ(d.eraseQuickOpt->text(), "Quick Erase (TOC Only)");
            EXPECT_EQ(d.eraseFullOpt->text(), "Full Erase");
            EXPECT_TRUE(d.eraseQuickOpt->isChecked());
            // Quick erase is the default. Clicking Full clears both the quick option and
            // QuickErase.
            EXPECT_TRUE(d.QuickErase);
            if (!c.quick) {
                d.eraseFullOpt->click();
                EXPECT_FALSE(d.QuickErase);
                EXPECT_FALSE(d.eraseQuickOpt->isChecked());
            }
            // The bar's values are recorded from just before the erase starts.
            QObject::connect(d.ProgressBar1, &ReportBar::valueChanged, &d, [&](int v) { bar << v; });
            Click(d.ImageErase);
            EXPECT_FALSE(d.ImageErase->isEnabled());
            // Neither Close, the close box nor Esc stops an erase halfway.
            EXPECT_FALSE(d.ImageClose->isEnabled());
            // close and Esc are tried while erasing and the dialog stays. It closes by itself only
            // when the erase ends, which the 60 s wait covers.
            d.close();
            QTest::keyClick(&d, Qt::Key_Escape);
            EXPECT_TRUE(d.isVisible());
            ASSERT_TRUE(QTest::qWaitFor([&] { return !d.isVisible(); }, 60000));
            // After the erase the dialog is reset, with Erase and Close enabled and the bar at 0.
            EXPECT_FALSE(d.erasing());
            EXPECT_TRUE(d.ImageErase->isEnabled());
            EXPECT_TRUE(d.ImageClose->isEnabled());
            EXPECT_EQ(d.ProgressBar1->value(), 0);
        });

        // The bar followed every report of the erase.
        EXPECT_FALSE(NonZero(bar).isEmpty());
        // Every non-zero report reached the bar, in the same order.
        EXPECT_EQ(NonZero(bar), NonZero(reported));
        const QStringList shown = messages().mid(shownBefore);
        // A successful erase shows only Erase Complete!, ends on 100 and removes disc.bin, leaving
        // a blank disc that the window shows as Blank.
        if (c.failure.isEmpty()) {
            EXPECT_EQ(shown, QStringList{"Erase Complete!"});
            EXPECT_EQ(reported.last(), 100);
            EXPECT_EQ(discStatus(), "blank");
            EXPECT_FALSE(QFile::exists(recorder.file("disc.bin")));
            EXPECT_EQ(w->LabelSta[1]->text(), "Blank");
            // A full erase takes more steps than the table of contents alone.
            if (c.quick)
                quickReports = reported.size();
            else
                EXPECT_GT(reported.size(), quickReports);
        } else {
            // A failure shows one box in the form Error: code. text. The bar stays under 50 since
            // the recorder fails at 50 %; its last non-zero value is used when it was reset to 0.
            EXPECT_EQ(shown, QStringList{"Error: -120. Erase trouble"});
            EXPECT_LT(bar.last() == 0 ? NonZero(bar).last() : bar.last(), 50);
            EXPECT_EQ(recorder.discFiles(), discBefore);
            EXPECT_EQ(w->LabelSta[1]->text(), "Closed");
        }
        // The window's error stays 0 in all three cases.
        EXPECT_EQ(w->error, 0);
    }
}

TEST_F(BurnerEraseTest, CloseEndsTheDialogWithoutAnErase)
{
    recorder.setIni("[Medium]\nType=2\n");
    auto w = open(0);
    burn(*w, true);
    const QList<QByteArray> discBefore = recorder.discFiles();
    bool closed = false;
    WithDialog<CDfrmErase>([&] { w->mnuErase->trigger(); }, [&](CDfrmErase& d) {
        // Close is enabled while idle. Clicking it closes the dialog at once, the disc files stay
        // the same and no message box appears.
        ASSERT_TRUE(d.ImageClose->isEnabled());
        Click(d.ImageClose);
        closed = !d.isVisible();
    });
    EXPECT_TRUE(closed);
    EXPECT_EQ(recorder.discFiles(), discBefore);
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(BurnerEraseTest, DiscInfoAndEraseOfARewritableDisc)
{
    // A closed CD-RW can be erased, so ImageCMD[1] starts enabled.
    recorder.setIni("[Medium]\nType=2\nStatus=closed\n");
    auto w = open(0);
    WithDialog<CDfrmDiscInfo>([&] { w->mnuDiscInfo->trigger(); }, [&](CDfrmDiscInfo& d) {
        EXPECT_EQ(d.cdTypeLbl->text(), "CD-RW");
        EXPECT_EQ(d.cdStatusLbl->text(), "Closed");
        EXPECT_EQ(d.cdTotalSpaceLbl->text(), "702.83 MB");
        EXPECT_TRUE(d.ImageCMD[1]->isEnabled());
        // Erase from here: the erase dialog ends with its message, the info is re-filled.
        QTimer::singleShot(0, [&] {
            auto* erase = QApplication::activeModalWidget();
            ASSERT_NE(erase, nullptr);
            Click(erase->findChild<QPushButton*>());
        });
        Click(d.ImageCMD[1]);
        EXPECT_TRUE(messages().contains("Erase Complete!"));
        // The info dialog re-reads the disc after the erase, so Blank shows without a refresh.
        EXPECT_EQ(d.cdStatusLbl->text(), "Blank");
        Click(d.ImageCMD[2]);  // Eject
        // After Eject there is no disc, so both Erase and Eject are disabled.
        EXPECT_EQ(d.cdTypeLbl->text(), "No disc");
        EXPECT_TRUE(d.cdStatusLbl->text().isEmpty());
        EXPECT_FALSE(d.ImageCMD[2]->isEnabled());
        EXPECT_FALSE(d.ImageCMD[1]->isEnabled());
    });
    EXPECT_TRUE(messages().filter("Error:").isEmpty());
}

TEST_F(BurnerEraseTest, TheEraseOfACdRFailsWithTheWritersError)
{
    // The fixture's recorder holds a blank CD-R by default. EraseDisc opens the modal erase
    // dialog, the zero timer presses its button, and the writer's refusal shows as one Error box
    // while the window's error stays 0.
    auto w = open(0);
    QTimer::singleShot(0, [&] {
        auto* erase = QApplication::activeModalWidget();
        ASSERT_NE(erase, nullptr);
        Click(erase->findChild<QPushButton*>());
    });
    w->EraseDisc();
    EXPECT_EQ(messages().filter("Error:").size(), 1);
    EXPECT_FALSE(messages().contains("Erase Complete!"));
    EXPECT_EQ(w->error, 0);
}

TEST_F(BurnerEraseTest, DiscInfoOfBlankAndOpenDiscsThenEject)
{
    struct Case {
        const char* name;
        QByteArray ini;
        bool burnOpen;
        QString type;
        QString status;
        QString used;
        bool erasable;
    };
    // 0.586 MB is 300 sectors of 2048 bytes, 614,400 bytes, divided by 1,048,576. Only the CD-RW
    // is erasable, and Eject is enabled for each disc.
    const Case cases[] = {
        {"blank CD-RW", "[Medium]\nType=2\n", false, "CD-RW", "Blank", "0.000 MB", true},
        {"blank CD-R", "", false, "CD-R", "Blank", "0.000 MB", false},
        // One second of sound, padded to the shortest track of 4 s (300 sectors).
        {"open CD-R", "", true, "CD-R", "Open", "0.586 MB", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The disc files are removed each case so one case's burn cannot carry into the next.
        for (const char* name : {"disc.cue", "disc.bin", "disc.state"})
            QFile::remove(recorder.file(name));
        recorder.setIni(c.ini);
        auto w = open(0);
        if (c.burnOpen)
            burn(*w, false);
        WithDialog<CDfrmDiscInfo>([&] { w->mnuDiscInfo->trigger(); }, [&](CDfrmDiscInfo& d) {
            EXPECT_EQ(d.windowTitle(), "Disc Info");
            EXPECT_EQ(d.cdTypeLbl->text(), c.type);
            EXPECT_EQ(d.cdStatusLbl->text(), c.status);
            EXPECT_EQ(d.cdUsedSpaceLbl->text(), c.used);
            EXPECT_EQ(d.cdTotalSpaceLbl->text(), "702.83 MB");
            EXPECT_EQ(d.ImageCMD[1]->isEnabled(), c.erasable);
            EXPECT_TRUE(d.ImageCMD[2]->isEnabled());
            // Eject shows the empty tray, with the capacity read before it.
            Click(d.ImageCMD[2]);
            EXPECT_EQ(d.cdTypeLbl->text(), "No disc");
            EXPECT_EQ(d.cdUsedSpaceLbl->text(), "0");
            EXPECT_TRUE(d.cdStatusLbl->text().isEmpty());
            EXPECT_EQ(d.cdTotalSpaceLbl->text(), "702.83 MB");
            EXPECT_FALSE(d.ImageCMD[1]->isEnabled());
            EXPECT_FALSE(d.ImageCMD[2]->isEnabled());
            Click(d.ImageCMD[0]);  // Refresh: nothing was read the second time
            EXPECT_EQ(d.cdTotalSpaceLbl->text(), "000.00 MB");
            EXPECT_EQ(d.cdTypeLbl->text(), "No disc");
        });
        // The tray is closed again so the next case's window finds a disc.
        w->AudioCDWriter1->CloseTray();
    }
}

}
