// Pictures of the burner's dialogs as test artefacts (artefacts/burner-*.png
// in the test's working folder): the write dialog idle, writing and with its
// advanced panel, the erase, disc information and recorder dialogs, the scan
// notice and the access warning.

#include "BurnerFixture.h"

#include "burner/CDfrmChooseRec.h"
#include "burner/CDfrmDiscInfo.h"
#include "burner/CDfrmErase.h"
#include "burner/CDfrmScan.h"
#include "burner/CDfrmWarning.h"
#include "burner/CDfrmWrite.h"
#include "platform/cd/AudioCDWriter2.h"
#include "platform/controls/ImageControl.h"
#include "support/DriveWarningLooks.h"
#include "support/PictureButtonLooks.h"
#include "support/MouseInput.h"
#include "support/TestFiles.h"
#include "support/WindowAudit.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// owner: the burner, for a dialog that takes its look.
void Save(QWidget& widget, const QString& name, const QWidget* owner = nullptr)
{
    QTest::qWait(60);  // the bars and read-outs paint at their own pace
    QDir().mkpath(QStringLiteral("artefacts"));
    EXPECT_TRUE(widget.grab().save(QStringLiteral("artefacts/burner-%1.png").arg(name), "PNG")) << name.toStdString();
    // Traced after the save, so the look checks below name the picture they fail on.
    SCOPED_TRACE(name.toStdString());
    // A dialog that takes the burner's look is checked against the burner; any other widget is
    // checked on its own.
    if (owner)
        ExpectSoundDialog(widget, *owner);
    else
        ExpectSoundLooks(widget);
}

}

TEST_F(BurnerTest, ScreenshotsOfTheWriteDialog)
{
    // Each track has 6 * 44100 = 264600 samples.
    WriteCounterWav(musicFolder() + "Intro.wav", 0, 6 * 44100);
    WriteCounterWav(musicFolder() + "Second song.wav", 0, 6 * 44100);
    rows.rows = {row(musicFolder() + "Intro.wav", "Intro"), row(musicFolder() + "Second song.wav", "Second song")};
    recorder.setIni("[Recorder]\nPaceMs=40\n");
    auto w = open(4);
    // The writer's temporary files go to the test's home folder.
    w->AudioCDWriter1->SetTempFolder(HomeFile(""));
    WithDialog<CDfrmWrite>([&] { w->WriteDisc(); }, [&](CDfrmWrite& d) {
        Save(d, "write-idle", w.get());
        // Each named control should show the hand cursor, so the list of those without it must be
        // empty.
        EXPECT_EQ(WithoutHandCursor({{QStringLiteral("Write"), d.ImageWrite},
                                     {QStringLiteral("Advanced"), d.ImageAdvanced},
                                     {QStringLiteral("Cancel"), d.ImageCancel},
                                     {QStringLiteral("LabelQuit"), d.LabelQuit},
                                     {QStringLiteral("LabelQ"), d.LabelQ}}),
                  QStringList());
        Click(d.ImageAdvanced);
        d.optWriteMethodManual->click();
        d.cmbManualWriteMethod->setCurrentIndex(2);  // the longest text
        Save(d, "write-advanced", w.get());
        Release(d.LabelQ);
        d.optWriteMethodAuto->click();
        // Writing starts with the automatic method, and the writing state is captured once Cancel
        // is enabled.
        Click(d.ImageWrite);
        ASSERT_TRUE(QTest::qWaitFor([&] { return d.ImageCancel->isEnabled(); }, 60000));
        Save(d, "write-writing", w.get());
        Click(d.ImageCancel);
        // After cancelling, the test waits until the writer is idle, so the dialog closes with no
        // job running.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !w->AudioCDWriter1->Busy(); }, 60000));
    });
}

TEST_F(BurnerTest, ScreenshotsOfTheDriveDialogs)
{
    // The recorder's ini describes the medium that the drive dialogs report.
    recorder.setIni("[Medium]\nType=2\nStatus=closed\n");
    auto w = open(0);
    // The window's four menus, as dark as the window.
    QDir().mkpath(QStringLiteral("artefacts"));
    int number = 0;
    // Each menu is checked against the window's looks, then shown at a point inside the window and
    // saved as burner-menu-1 to burner-menu-4.
    for (QMenu* menu : {w->mnuFile, w->mnuCDRecorder, w->mnuCD, w->mnuWrite}) {
        ExpectSoundMenu(*menu, *w);
        EXPECT_TRUE(ShownMenu(*menu, w->mapToGlobal(QPoint(10, 30)))
                        .save(QStringLiteral("artefacts/burner-menu-%1.png").arg(++number)));
    }
    WithDialog<CDfrmDiscInfo>([&] { w->mnuDiscInfo->trigger(); }, [&](CDfrmDiscInfo& d) { Save(d, "disc-info", w.get()); });
    WithDialog<CDfrmErase>([&] { w->EraseDisc(); }, [&](CDfrmErase& d) { Save(d, "erase", w.get()); });
    WithDialog<CDfrmChooseRec>([&] { w->mnuChooseRecorder->trigger(); },
                               [&](CDfrmChooseRec& d) {
                                   Save(d, "choose-recorder", w.get());
                                   // Centred over the burner, and no wider than it.
                                   const QPoint off = d.frameGeometry().center() - w->frameGeometry().center();
                                   // The centres may differ by up to 4 pixels, summed over both
                                   // axes.
                                   EXPECT_LE(off.manhattanLength(), 4) << off.x() << "," << off.y();
                                   EXPECT_LE(d.width(), w->width());
                                   EXPECT_TRUE(ShowsSheetFace(d.ImageOk));
                               });
    // The scan notice and the warning are built on the burner but saved without an owner, so only
    // their own looks are checked.
    CDfrmScan scan(*w);
    scan.show();
    Save(scan, "scan");
    CDfrmWarning warning(*w);
    // Two drive names fill the list, so the warning's layout is captured with text in it.
    warning.lblAccessDeniedDrives->setText(QStringLiteral("/dev/sr1, /dev/sr2"));
    warning.show();
    Save(warning, "warning");
    EXPECT_TRUE(HintStandsBelowTheFramedAdvice(warning));
}
