/*
 * Drives the burner window through its skin with the shared BurnerTest fixture. Each test opens a
 * CDWriterMain with a hand-over code, then moves, presses or clicks the pointer over its images
 * and labels, or sends keys, and checks what the window shows. Hover and write-mode looks are
 * compared pixel by pixel against rectangles of the sprite sheet held in PictureClip1. Menu pops
 * are checked through what CloseNextPopup records in an Opened. The last test saves a screenshot
 * of the window.
 */
#include "BurnerFixture.h"

#include "common/skin/BurnerLayout.h"
#include "common/skin/BurnerSheet.h"
#include "platform/controls/ImageControl.h"
#include "platform/controls/ReportListView.h"
#include "support/MouseInput.h"
#include "support/WindowInput.h"
#include "support/WindowAudit.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QScreen>
#include <QTest>

namespace L = BurnerLayout;
namespace S = BurnerSheet;

namespace {

// The look an image shows, against the sheet's rectangle of that size.
bool ShowsSprite(const CDWriterMain& w, const ImageControl* image, SkinPoint at)
{
    // An image without a picture shows no look at all, so it can never match a sheet rectangle.
    if (!image->hasPicture())
        return false;
    // The expected look is the sheet's area that starts at the given point and has the image's own
    // width and height. For example, a 40 by 20 image at (100, 0) is compared with the sheet's
    // pixels from x 100 to 139 and y 0 to 19.
    const QImage expected = w.PictureClip1.picture().copy(at.x, at.y, image->width(), image->height()).toImage();
    // Both sides are brought to RGB32 first, so that pixels and not the storage format of either
    // copy decide the match.
    return image->picture().toImage().convertToFormat(QImage::Format_RGB32)
           == expected.convertToFormat(QImage::Format_RGB32);
}

// Lists a menu's entries in order, with each separator as "-", so that a whole menu can be
// compared against one string list.
QStringList Captions(const QMenu* menu)
{
    QStringList texts;
    for (const QAction* action : menu->actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}

}

// The window keeps its fixed 632 by 430 size, the sheet the size its constants give, and the list
// its place. Each clickable label or image shows the pointing hand.
TEST_F(BurnerTest, TheWindowHasItsSkinSizeAndTheSheetItsOwn)
{
    auto w = open(0);
    EXPECT_EQ(w->width(), 632);
    EXPECT_EQ(w->height(), 430);
    EXPECT_EQ(w->PictureClip1.picture().size(), QSize(S::Width, S::Height));
    EXPECT_EQ(w->ListView1->geometry(), QRect(29, 101, 568, 124));
    // Each element is cast to QWidget* so that the braced list has one element type for the range
    // loop.
    for (QWidget* hand : {static_cast<QWidget*>(w->LabelTitle), static_cast<QWidget*>(w->LabelQuit),
                          static_cast<QWidget*>(w->ImageCMD[5]), static_cast<QWidget*>(w->ImageMenu[3]),
                          static_cast<QWidget*>(w->ImageOpt[2])})
        EXPECT_EQ(hand->cursor().shape(), Qt::PointingHandCursor);
}

// Hover looks come one at a time: lighting one command or menu image clears the others. UpCommand
// and UpMenu report the lit image's index plus one, or 0 when none is lit.
TEST_F(BurnerTest, HoverLooksComeFromTheSheetOneAtATime)
{
    auto w = open(0);
    MoveOver(w->ImageCMD[0]);
    EXPECT_TRUE(ShowsSprite(*w, w->ImageCMD[0], S::CommandHover[0]));
    // Straight from Add onto Remove: only Remove is lit.
    MoveOver(w->ImageCMD[1]);
    EXPECT_FALSE(w->ImageCMD[0]->hasPicture());
    EXPECT_TRUE(ShowsSprite(*w, w->ImageCMD[1], S::CommandHover[1]));
    // Remove is ImageCMD[1], so UpCommand reports 1 + 1 = 2.
    EXPECT_EQ(w->UpCommand(), 2);
    for (int k = 0; k < 4; ++k) {
        MoveOver(w->ImageMenu[k]);
        EXPECT_TRUE(ShowsSprite(*w, w->ImageMenu[k], S::MenuHover[k])) << k;
        EXPECT_EQ(w->UpMenu(), k + 1);
    }
    MoveOver(w->ImageCMD[5]);
    EXPECT_TRUE(ShowsSprite(*w, w->ImageCMD[5], S::CommandHover[5]));
    // Over the list or the background every hover look goes.
    MoveOver(w->ListView1->viewport(), {30, 30});
    EXPECT_EQ(w->UpCommand(), 0);
    EXPECT_FALSE(w->ImageCMD[5]->hasPicture());
    MoveOver(w->ImageMenu[2]);
    // In window coordinates, (300, 330) lies on the background, below the list, which ends at y
    // 101 + 124 = 225.
    MoveOver(w.get(), {300, 330});
    EXPECT_EQ(w->UpMenu(), 0);
    EXPECT_FALSE(w->ImageMenu[2]->hasPicture());
}

// At opening, mode 0 shows its own opening look. A click on a mode lights that image alone and
// sets the writer's write mode to its index.
TEST_F(BurnerTest, TheChosenWriteModeAloneShowsItsLook)
{
    auto w = open(0);
    EXPECT_TRUE(ShowsSprite(*w, w->ImageOpt[0], S::ModeChosenAtOpening));
    EXPECT_FALSE(w->ImageOpt[1]->hasPicture());
    // The order 1, 2, 0 makes each click a change of mode. The last click returns to mode 0, which
    // then shows ModeChosen[0] rather than the opening look.
    for (int k : {1, 2, 0}) {
        Click(w->ImageOpt[k]);
        for (int j = 0; j < 3; ++j)
            EXPECT_EQ(w->ImageOpt[j]->hasPicture(), j == k) << k << j;
        EXPECT_TRUE(ShowsSprite(*w, w->ImageOpt[k], S::ModeChosen[k])) << k;
        EXPECT_EQ(w->AudioCDWriter1->WriteMode(), k);
    }
}

// Checks each menu's captions, the disabled burn-method entry and two shortcuts. It then checks
// that Alt with F, R, C or W pops the matching menu with its top-left at the corner of the
// matching ImageMenu image.
TEST_F(BurnerTest, MenusHoldTheirEntriesAndAltKeysPopThemAtTheirImages)
{
    auto w = open(0);
    EXPECT_EQ(Captions(w->mnuFile), QStringList({"Add", "-", "Exit"}));
    // The space at the end of one caption is part of the compared text.
    EXPECT_EQ(Captions(w->mnuCDRecorder), QStringList({"Choose Recorder", "Set Burn Method", "-", "Close Drive Tray ",
                                                       "Lock Drive Tray", "Unlock Drive Tray"}));
    EXPECT_EQ(Captions(w->mnuCD), QStringList({"Disc Info", "Refresh", "Erase CD-RW", "Eject"}));
    EXPECT_EQ(Captions(w->mnuWrite), QStringList({"Start Write"}));
    EXPECT_FALSE(w->mnuSetBurnMethod->isEnabled());
    EXPECT_EQ(w->mnuAdd->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Insert));
    EXPECT_EQ(w->mnuExit->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_X));

    // Each key is paired with the name of the menu it opens, in the order of the ImageMenu images
    // indexed by k.
    const struct {
        int key;
        const char* menu;
    } cases[] = {{Qt::Key_F, "mnuFile"}, {Qt::Key_R, "mnuCDRecorder"}, {Qt::Key_C, "mnuCD"}, {Qt::Key_W, "mnuWrite"}};
    for (int k = 0; k < 4; ++k) {
        Opened opened;
        // This is armed before the key is sent, so that the popup the key opens is caught into
        // opened.
        CloseNextPopup(opened);
        SendKey(w->ListView1, QEvent::KeyPress, cases[k].key, Qt::AltModifier);
        EXPECT_EQ(opened.name, cases[k].menu);
        // L::ImageMenu[k] holds the image's place in window coordinates, so mapToGlobal gives the
        // screen point where the menu's corner must be.
        EXPECT_EQ(opened.topLeft, w->mapToGlobal(QPoint(L::ImageMenu[k].x, L::ImageMenu[k].y)));
        // Without Alt nothing pops up.
        bool shown = false;
        for (QMenu* menu : {w->mnuFile, w->mnuCDRecorder, w->mnuCD, w->mnuWrite})
            QObject::connect(menu, &QMenu::aboutToShow, w.get(), [&shown] { shown = true; });
        SendKey(w->ListView1, QEvent::KeyPress, cases[k].key, Qt::NoModifier);
        EXPECT_FALSE(shown) << cases[k].menu;
        // The connections capture the loop's local shown by reference, so they are removed before
        // it goes out of scope. Left in place, a later aboutToShow would write to a variable that
        // no longer exists.
        for (QMenu* menu : {w->mnuFile, w->mnuCDRecorder, w->mnuCD, w->mnuWrite})
            QObject::disconnect(menu, &QMenu::aboutToShow, w.get(), nullptr);
    }
    // A click on a menu-bar image pops its menu at the pointer.
    Opened clicked;
    CloseNextPopup(clicked);
    // The press at (5, 6) lands inside the CD image. Unlike the Alt keys, this opens the menu at
    // that point mapped to the screen, not at the image's corner.
    Press(w->ImageMenu[2], {5, 6});
    EXPECT_EQ(clicked.name, "mnuCD");
    EXPECT_EQ(clicked.topLeft, w->ImageMenu[2]->mapToGlobal(QPoint(5, 6)));
}

// Delete removes the selected rows only on a key release that is not an auto-repeat. The first
// press and the repeated release and press pairs of a held key change nothing.
TEST_F(BurnerTest, HeldDeleteRemovesOnceOnRelease)
{
    rows.rows = {row(wav("a.wav"), "A"), row(wav("b.wav"), "B"), row(wav("c.wav"), "C")};
    auto w = open(4);
    // Rows are numbered from 1, so this selects the first row, A.
    w->ListView1->SetSelected(1, true);
    auto send = [&](QEvent::Type type, bool repeat) {
        // The last argument marks the event as an auto-repeat, as a held key sends them.
        QKeyEvent event(type, Qt::Key_Delete, Qt::NoModifier, QString(), repeat);
        QApplication::sendEvent(w->ListView1, &event);
    };
    send(QEvent::KeyPress, false);
    EXPECT_EQ(w->TrackCount, 3);
    for (int i = 0; i < 3; ++i) {
        send(QEvent::KeyRelease, true);
        send(QEvent::KeyPress, true);
    }
    EXPECT_EQ(w->TrackCount, 3);
    send(QEvent::KeyRelease, false);
    EXPECT_EQ(entryTitles(*w), QStringList({"B", "C"}));
}

// Ctrl+Insert opens the add dialog once and adds the queued file. A click on the close label then
// hides the window and releases its writer.
TEST_F(BurnerTest, ShortcutsAndTheCloseLabel)
{
    wav("x.wav");
    auto w = open(0);
    // The window is activated first so that its shortcut can receive the key click.
    w->activateWindow();
    // chopped(1) drops the trailing separator of the music folder. The queued answer names x.wav
    // in that folder.
    ui.queueFiles(musicFolder().chopped(1), {"x.wav"});
    QTest::keyClick(w.get(), Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(w->TrackCount, 1);
    EXPECT_EQ(ui.fileDialogs().size(), 1);
    Click(w->LabelQuit);
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(w->AudioCDWriter1);
}

// A press on the title, a drag of (20, 10) with the left button held and a release move the window
// by the same offset.
TEST_F(BurnerTest, TitleDragMovesTheWindow)
{
    auto w = open(0);
    const QPoint before = w->pos();
    Press(w->LabelTitle, {50, 5});
    MoveOver(w->LabelTitle, {70, 15}, Qt::LeftButton);
    Release(w->LabelTitle, {70, 15});
    // Wayland does not let a client place its own top-level window, so the position is checked
    // only on other platforms.
    if (QGuiApplication::platformName() != QLatin1String("wayland")) {
        EXPECT_EQ(w->pos(), before + QPoint(20, 10));
    }
}

// A picture of the window with a few tracks, a hover look and a chosen mode
// (artefacts/burner-window.png in the test's working folder).
TEST_F(BurnerTest, ScreenshotOfTheWindow)
{
    recorder.setIni("[Medium]\nType=1\nStatus=appendable\nCapacity=359424\n");
    rows.rows = {row(wav("Intro.wav", 80000), "Intro"), row(wav("Second song.wav", 160000), "Second song"),
                 row(wav("Live take.wav", 40000), "Live take")};
    auto w = open(4);
    // Chooses write mode 1 and selects the second row, so that the shot shows a chosen mode and a
    // selection.
    w->ImageOpt_Click(1);
    w->ListView1->SetSelected(2, true);
    MoveOver(w->ImageCMD[5]);
    // Gives the hover look a moment to be painted before the checks and the grab.
    QTest::qWait(50);
    ExpectSoundLooks(*w);
    // The captions the face draws over the disc bar's marks read as well.
    const QImage face = w->grab().toImage();
    // Each of the two marks on the disc bar has a caption rectangle from L::MarkCaption. The text
    // inside it must reach a contrast of at least 4.5 against its ground.
    for (const SkinRect& mark : {L::shpLine650Mb, L::shpLine702Mb}) {
        const SkinRect caption = L::MarkCaption(mark);
        EXPECT_GE(TextContrastIn(face.copy(caption.x, caption.y, caption.w, caption.h)), 4.5) << mark.x;
    }
    QDir().mkpath(QStringLiteral("artefacts"));
    // On X11 the screen's pixels under the window are taken, so the shot shows what the display
    // shows; elsewhere the widget renders itself into the pixmap.
    const QPixmap shot = QGuiApplication::platformName() == QLatin1String("xcb")
                             ? QGuiApplication::primaryScreen()->grabWindow(0, w->x(), w->y(), w->width(), w->height())
                             : w->grab();
    // A null pixmap would leave nothing to save, so the test stops here.
    ASSERT_FALSE(shot.isNull());
    EXPECT_TRUE(shot.save(QDir::current().absoluteFilePath(QStringLiteral("artefacts/burner-window.png")), "PNG"))
        << QDir::currentPath().toStdString();
}
