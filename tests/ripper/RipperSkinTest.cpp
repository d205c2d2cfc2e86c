// The ripper window's skin, keys and menus, its output format and folder.

#include "RipperFixture.h"

#include "common/records/AppGlobals.h"
#include "common/records/ConPathRecord.h"
#include "common/skin/RipperLayout.h"
#include "common/skin/RipperSheet.h"
#include "common/widgets/EventsPanel.h"
#include "platform/controls/ImageControl.h"
#include "platform/controls/ReportListView.h"
#include "ripper/RipfrmFreeDB.h"
#include "support/PictureButtonLooks.h"
#include "support/WindowAudit.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTest>

namespace L = RipperLayout;
namespace S = RipperSheet;

namespace {

// The sheet's picture at a clip, sized as the control.
QImage SheetAt(const RipfrmMain& w, SkinPoint clip, const QWidget* control)
{
    return w.PictureClip1.picture().copy(clip.x, clip.y, control->width(), control->height()).toImage();
}

QImage Shown(const ImageControl* control)
{
    return control->picture().toImage();
}

QByteArray FileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}

TEST_F(RipperTest, HoverLooksAreCutFromTheSheetAndWithdrawn)
{
    setDrives({image("Disc", audioDisc(2))});
    auto w = open();
    // Straight from command 1 onto command 2.
    MoveOver(w->ImageCMDButton[1]);
    EXPECT_EQ(Shown(w->ImageCMDButton[1]), SheetAt(*w, S::CommandHover[1], w->ImageCMDButton[1]));
    MoveOver(w->ImageCMDButton[2]);
    EXPECT_FALSE(w->ImageCMDButton[1]->hasPicture());
    EXPECT_EQ(Shown(w->ImageCMDButton[2]), SheetAt(*w, S::CommandHover[2], w->ImageCMDButton[2]));
    EXPECT_EQ(w->UpCommandButton(), 3);
    // The background withdraws it; the latch keeps its number.
    MoveOver(w.get(), {560, 300});
    EXPECT_FALSE(w->ImageCMDButton[2]->hasPicture());
    EXPECT_EQ(w->UpCommandButton(), 3);

    // The cancel button goes back to its own look, not the background.
    w->ImageCMDButton[5]->show();
    MoveOver(w->ImageCMDButton[5]);
    EXPECT_EQ(Shown(w->ImageCMDButton[5]), SheetAt(*w, S::CommandHover[5], w->ImageCMDButton[5]));
    MoveOver(w->TrackListView->viewport(), {40, 40});
    EXPECT_EQ(Shown(w->ImageCMDButton[5]), SheetAt(*w, S::CancelNormal, w->ImageCMDButton[5]));
    w->ImageCMDButton[5]->hide();

    // The folder button's look is cut once per hover.
    MoveOver(w->ImagePath);
    const qint64 cut = w->ImagePath->picture().cacheKey();
    MoveOver(w->ImagePath, {4, 4});
    EXPECT_EQ(w->ImagePath->picture().cacheKey(), cut);
    EXPECT_EQ(Shown(w->ImagePath), SheetAt(*w, S::PathHover, w->ImagePath));

    // The menu buttons and the format buttons' selected looks.
    MoveOver(w->ImageMenu[0]);
    EXPECT_EQ(Shown(w->ImageMenu[0]), SheetAt(*w, S::MenuHover[0], w->ImageMenu[0]));
    MoveOver(w->ImageMenu[1]);
    EXPECT_FALSE(w->ImageMenu[0]->hasPicture());
    EXPECT_EQ(Shown(w->ImageOpt[1]), SheetAt(*w, S::FormatSelected[1], w->ImageOpt[1]));
}

TEST_F(RipperTest, HotKeysPopTheirMenusAtTheButtonsCornersAndPlainLettersDoNothing)
{
    // Without a disc only the drive menu is enabled: Alt+C reaches it.
    const QString cue = image("Disc", audioDisc(1));
    QFile::remove(cue);
    setDrives({cue});
    auto w = open();
    ASSERT_FALSE(w->mnuOptions->isEnabled());
    Opened opened;
    CloseNextPopup(opened);
    SendKey(w->txtAlbum, QEvent::KeyPress, Qt::Key_C, Qt::AltModifier);
    EXPECT_EQ(opened.name, "mnuDrive");
    EXPECT_EQ(opened.topLeft, w->ImageMenu[1]->mapToGlobal(QPoint(0, 0)));
    // Alt+O: the disabled Options menu stays shut, as does O alone.
    {
        Opened none;
        CloseNextPopup(none);
        SendKey(w.get(), QEvent::KeyPress, Qt::Key_O, Qt::AltModifier);
        SendKey(w.get(), QEvent::KeyPress, Qt::Key_O, Qt::NoModifier);
        QTest::qWait(30);
        EXPECT_TRUE(none.name.isEmpty()) << none.name.toStdString();
    }

    QFile::remove(cue);
    const QString disc = image("Disc", audioDisc(1));
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->mnuOptions->isEnabled(); }, 30000));
    Opened options;
    CloseNextPopup(options);
    SendKey(w.get(), QEvent::KeyPress, Qt::Key_O, Qt::AltModifier);
    EXPECT_EQ(options.name, "mnuOptions");
    EXPECT_EQ(options.topLeft, w->ImageMenu[0]->mapToGlobal(QPoint(0, 0)));
}

TEST_F(RipperTest, TheMenusHoldTheirItemsAndTheTitleStripDragsWithTheLeftButtonOnly)
{
    setDrives({image("Disc", audioDisc(1))});
    auto w = open();
    auto captions = [](const QVector<QAction*>& items) {
        QStringList texts;
        for (const QAction* a : items)
            texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
        return texts;
    };
    EXPECT_EQ(captions(w->mnuOptionsItems), QStringList({"Track Options ...", "FreeDB Options ...", "-",
                                                          "MP3 Format Options ...", "WMA Format Options ...",
                                                          "OGG Format Options ..."}));
    EXPECT_EQ(captions(w->mnuDriveItems),
              QStringList({"Refresh CD", "Eject", "Close Drive Tray", "-", "Tray Lock", "Tray UnLock"}));

    const QPoint start = w->pos();
    SendMouse(w->LabelTitle, QEvent::MouseButtonPress, {20, 5}, Qt::RightButton, Qt::RightButton);
    SendMouse(w->LabelTitle, QEvent::MouseMove, {60, 25}, Qt::NoButton, Qt::RightButton);
    EXPECT_EQ(w->pos(), start);
    SendMouse(w->LabelTitle, QEvent::MouseButtonRelease, {60, 25}, Qt::RightButton, Qt::NoButton);
    EXPECT_FALSE(w->Drag.MoveMe);
    SendMouse(w->LabelTitle, QEvent::MouseButtonPress, {20, 5}, Qt::LeftButton, Qt::LeftButton);
    SendMouse(w->LabelTitle, QEvent::MouseMove, {50, 15}, Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(w->pos(), start + QPoint(30, 10));

    // Eject by the menu item empties the tray: the window sees no disc.
    w->mnuDrive_Click(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->DiscText() == "No disc"; }, 30000));
}

TEST_F(RipperTest, FormatOptionsWithWavShowOnlyTheBox)
{
    setDrives({image("Disc", audioDisc(1))});
    auto w = open();
    Click(w->ImageOpt[0]);
    EXPECT_EQ(w->OutFormat, 1);
    EXPECT_TRUE(w->ImageOpt[0]->hasPicture());
    EXPECT_FALSE(w->ImageOpt[1]->hasPicture());
    const int rows = w->viewEvent->rowCount();
    w->ImageCMDButton_Click(7);
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].text, "Options for WAV format are not available!");
    EXPECT_EQ(w->viewEvent->rowCount(), rows);
    // Every other code opens its dialog and then logs the format.
    Click(w->ImageOpt[2]);
    EXPECT_EQ(w->OutFormat, 3);
    Opened opened;
    CloseNextPopup(opened);
    w->ImageCMDButton_Click(7);
    EXPECT_EQ(opened.name, "RipfrmWMA");
    EXPECT_TRUE(eventTexts(*w).last().startsWith("Set format "));
}

TEST_F(RipperTest, TheOutputFolderLivesInTheRippersFieldOfConpath)
{
    const QString conpath = ConPathFilePath();
    setDrives({image("Disc", audioDisc(1))});
    {
        // A first start: the box shows the music folder, where the rips go,
        // and nothing is written.
        auto w = open();
        EXPECT_EQ(w->txtOutputDirectory->text(), music);
        w->close();
    }
    EXPECT_FALSE(QFile::exists(conpath));
    {
        // A record of the converter's alone: the music folder, where a rip
        // with an empty box goes too.
        ASSERT_TRUE(UpdateConPathFile([](ConPathRecord& r) {
            r.InputPath = "/in";
            r.OutputPath = "/out";
        }));
        auto w = open();
        EXPECT_EQ(w->txtOutputDirectory->text(), music);
        EXPECT_FALSE(QFileInfo::exists(music));
        // A cancelled browser stores the box as it stands.
        w->txtOutputDirectory->setText("/music/rips");
        ui.queueFolderCancel();
        Click(w->ImagePath);
        EXPECT_EQ(ui.folderBrowserTitles(), QStringList({"Get Output Directory"}));
        EXPECT_EQ(FileBytes(conpath), SerializeConPathRecord({"/in", "/out", "/music/rips"}));
        // The root comes back as "/", no second "/".
        ui.queueFolder("/");
        Click(w->ImagePath);
        EXPECT_EQ(w->txtOutputDirectory->text(), "/");
        EXPECT_EQ(ReadConPathFile().record.RipPath, "/");
        w->close();
    }
    {
        // A damaged record: an error row, the box and the file as they were.
        QFile f(conpath);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("\x05\x00/i", 4));
        f.close();
        auto w = open();
        EXPECT_EQ(w->txtOutputDirectory->text(), "");
        EXPECT_TRUE(eventTexts(*w).contains("Conpath.dat is damaged; the output folder was not read."));
        ui.queueFolder("/tmp");
        Click(w->ImagePath);
        EXPECT_EQ(FileBytes(conpath), QByteArray("\x05\x00/i", 4));
        w->close();
        EXPECT_FALSE(w->isVisible());
    }
}

TEST_F(RipperTest, ScreenshotOfTheWindow)
{
    TestCdImage disc = audioDisc(6);
    disc.tracks.push_back({75, "MODE1/2352", 2});
    setDrives({image("Disc", disc)});
    auto w = open();
    w->txtAlbum->setText("Sectors");
    w->txtArtist->setText("The Counters");
    w->txtGenre->setText("Rock");
    w->txtYear->setText("1999");
    MoveOver(w->ImageCMDButton[0]);
    QTest::qWait(30);
    ExpectSoundLooks(*w);
    QDir().mkpath(QStringLiteral("artefacts"));
    const QPixmap shot = QGuiApplication::platformName() == QLatin1String("xcb")
                             ? QGuiApplication::primaryScreen()->grabWindow(0, w->x(), w->y(), w->width(), w->height())
                             : w->grab();
    EXPECT_TRUE(shot.save(QStringLiteral("artefacts/ripper-window.png")));
}

TEST_F(RipperTest, ScreenshotOfTheFreeDBDialogWithPictureButtonsFromTheSheet)
{
    auto w = open();
    int32_t source = 0;
    RipfrmFreeDB dialog(*w->FreeDBInfo, source, w.get());
    dialog.show();
    QTest::qWait(20);
    for (QPushButton* button : dialog.ImageCommand) {
        EXPECT_TRUE(ShowsSheetFace(button)) << button->text().toStdString();
        EXPECT_EQ(button->cursor().shape(), Qt::PointingHandCursor);
        EXPECT_TRUE(dialog.rect().contains(QRect(button->mapTo(&dialog, QPoint(0, 0)), button->size())));
    }
    QDir().mkpath(QStringLiteral("artefacts"));
    EXPECT_TRUE(dialog.grab().save(QStringLiteral("artefacts/ripper-freedb.png")));
    ExpectSoundLooks(dialog);
    // The Server and the Client boxes start at one x.
    EXPECT_EQ(dialog.cmbSiteURL->mapTo(&dialog, QPoint(0, 0)).x(), dialog.txtUserName->mapTo(&dialog, QPoint(0, 0)).x());
}
