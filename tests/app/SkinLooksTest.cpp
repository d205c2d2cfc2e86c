// Looks of the main window's shell: sprites cut from the right rectangles of
// the sheet, latches, the tool bar's animations, the switch, dragging and the
// minimised caption.

#include "ShellFixture.h"

#include "common/records/AppGlobals.h"
#include "common/records/HandOver.h"
#include "common/skin/MainLayout.h"
#include "common/skin/MainSheet.h"
#include "common/skin/SkinPicture.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

namespace {

// Cuts the rectangle of the given size at sheet coordinates out of the shell's sprite sheet, as
// the image a control is expected to show.
QImage sheetPart(const MainShell& shell, SkinPoint at, QSize size)
{
    return shell.PictureClip1.picture().toImage().copy(QRect(QPoint(at.x, at.y), size));
}

// True when the control shows exactly that rectangle of the sheet.
bool Shows(const MainShell& shell, const ImageControl* image, SkinPoint at)
{
    // A control without a picture never counts as showing anything, and with one it must match the
    // cut pixel for pixel.
    return image->hasPicture() && image->picture().toImage() == sheetPart(shell, at, image->size());
}

QPoint CentredPosition(const QWidget& w)
{
    // Integer division rounds each half-gap down, e.g. a 1920-wide screen and the 393-wide shell
    // give x = (1920 - 393) / 2 = 763.
    const QSize screen = QGuiApplication::primaryScreen()->size();
    return {(screen.width() - w.width()) / 2, (screen.height() - w.height()) / 2};
}

}

TEST(SkinLooks, SheetAndBackgroundAreBuiltInAtTheirSizes)
{
    LoggingShell shell;
    EXPECT_EQ(shell.PictureClip1.picture().size(), QSize(MainSheet::Width, MainSheet::Height));
    EXPECT_EQ(SkinPicture("background").size(),
              QSize(MainLayout::BackgroundWidth, MainLayout::BackgroundHeight));
    EXPECT_EQ(shell.size(), QSize(393, 385));
}

TEST(SkinLooks, TransportButtonsShowHoverThenPressedThenSpringBackOrStay)
{
    LoggingShell shell;
    for (ImageControl* b : shell.ImagePlayButton)
        b->setEnabled(true);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        ImageControl* button = shell.ImagePlayButton[i];
        MoveOver(button);
        // The hover tracker holds the hovered button's index plus one, e.g. 3 for the Play button
        // at index 2.
        EXPECT_EQ(shell.PlayButtonHover->value(), i + 1);
        EXPECT_TRUE(Shows(shell, button, MainSheet::PlayButtonHover[i]));
        Press(button);
        EXPECT_TRUE(Shows(shell, button, MainSheet::PlayButtonPressed[i]));
        Release(button);
        // Buttons 0, 3 and 5 drop their picture on release, while the others keep the pressed
        // look.
        const bool springsBack = i == 0 || i == 3 || i == 5;
        EXPECT_EQ(button->hasPicture(), !springsBack);
        // Moving on within the button brings no hover look back.
        MoveOver(button, {5, 5});
        EXPECT_EQ(button->hasPicture(), !springsBack);
        EXPECT_EQ(shell.log.last(), QStringLiteral("click %1").arg(i));
        MoveOver(&shell, {200, 240});
        // A look left by the release alone is cleared once the pointer leaves for a bare point of
        // the background.
        EXPECT_FALSE(button->hasPicture());
    }
}

TEST(SkinLooks, DisabledTransportButtonsShowTheirDimmedLook)
{
    LoggingShell shell;
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        ImageControl* button = shell.ImagePlayButton[i];
        button->setEnabled(false);
        // Both grabs are converted to RGB32 so that only pixels are compared; disabled, the button
        // must paint the sheet's dimmed sprite over its area.
        const QImage dimmed = shell.grab(button->geometry()).toImage().convertToFormat(QImage::Format_RGB32);
        button->setEnabled(true);
        const QImage plain = shell.grab(button->geometry()).toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_NE(dimmed, plain);
        EXPECT_EQ(dimmed, sheetPart(shell, MainSheet::PlayButtonDisabled[i], button->size())
                              .convertToFormat(QImage::Format_RGB32));
    }
    // A disabled button with a look of its own (Play pressed while playing) keeps it.
    ImageControl* play = shell.ImagePlayButton[2];
    // Gives Play its pressed picture from the sheet before disabling it, to check that the dimmed
    // sprite does not replace it.
    shell.GetImageClip(MainSheet::PlayButtonPressed[2].x, MainSheet::PlayButtonPressed[2].y, play);
    play->setEnabled(false);
    EXPECT_EQ(shell.grab(play->geometry()).toImage().convertToFormat(QImage::Format_RGB32),
              sheetPart(shell, MainSheet::PlayButtonPressed[2], play->size()).convertToFormat(QImage::Format_RGB32));
}

TEST(SkinLooks, LatchedPlayAndPauseKeepTheirPressedLookUntilAllIsReturned)
{
    LoggingShell shell;
    for (ImageControl* b : shell.ImagePlayButton)
        b->setEnabled(true);
    const SkinPoint play = MainSheet::PlayButtonPressed[2];
    shell.GetImageClip(play.x, play.y, shell.ImagePlayButton[2]);
    // Latching Play marks its pressed look as one that neither a hover elsewhere nor leaving the
    // button may remove.
    shell.PlayButtonHover->latch(2, true);

    MoveOver(shell.ImagePlayButton[2]);
    EXPECT_TRUE(Shows(shell, shell.ImagePlayButton[2], play));
    MoveOver(shell.ImagePlayButton[0]);
    EXPECT_TRUE(Shows(shell, shell.ImagePlayButton[0], MainSheet::PlayButtonHover[0]));
    MoveOver(&shell, {200, 240});
    EXPECT_FALSE(shell.ImagePlayButton[0]->hasPicture());
    EXPECT_TRUE(Shows(shell, shell.ImagePlayButton[2], play));

    // ReturnButton(true) undoes the latch: Play loses its picture and neither index 1 nor index 2
    // stays latched.
    shell.ReturnButton(true);
    EXPECT_FALSE(shell.ImagePlayButton[2]->hasPicture());
    EXPECT_FALSE(shell.PlayButtonHover->latched(2));
    EXPECT_FALSE(shell.PlayButtonHover->latched(1));
}

TEST(SkinLooks, ACutOffTheSheetLeavesThePreviousLook)
{
    LoggingShell shell;
    ImageControl* button = shell.ImagePlayButton[3];
    shell.GetImageClip(MainSheet::PlayButtonHover[3].x, MainSheet::PlayButtonHover[3].y, button);
    const QImage before = button->picture().toImage();
    // Width - 5 leaves too little sheet for the button's size, so the clip would run off the right
    // edge and must leave the earlier picture in place.
    shell.GetImageClip(MainSheet::Width - 5, 0, button);
    EXPECT_EQ(button->picture().toImage(), before);
    // GetPicClip sizes the box to the picture and moves only the coordinates given.
    ImageControl box(&shell);
    box.move(7, 9);
    // Read from the expected box: sheet x, y, width and height, the target, then left and top,
    // where -1 keeps that coordinate, so the box keeps y = 9 and moves to x = 157.
    shell.GetPicClip(240, 311, 32, 68, &box, 157, -1);
    EXPECT_EQ(box.geometry(), QRect(157, 9, 32, 68));
}

TEST(SkinLooks, ToolBarHoverWaitsOneTickThenCyclesItsFramesWhileTheLogoRests)
{
    LoggingShell shell;
    // One tick of the logo's timer draws the idle logo into image 0 before anything is hovered.
    shell.TimerVolume_Timer();
    EXPECT_TRUE(shell.ImageToolBar[0]->hasPicture());

    MoveOver(shell.ImageToolBar[1]);
    // UpToolBar holds the hovered tool bar image's index plus one: 2 here for image 1, and 1 below
    // for the logo.
    EXPECT_EQ(shell.UpToolBar(), 2);
    EXPECT_TRUE(shell.TimerToolBar->isActive());
    EXPECT_EQ(shell.TimerToolBar->interval(), 200);
    // The hover only arms the 200 ms timer, so image 1 stays blank until its first tick, and the
    // logo is blanked while another image is hovered.
    EXPECT_FALSE(shell.ImageToolBar[1]->hasPicture());
    EXPECT_FALSE(shell.ImageToolBar[0]->hasPicture());

    // Successive ticks step image 1 through frames 1, 2, 0, 1: the first tick already shows frame
    // 1, and the cycle wraps after frame 2.
    for (int expected : {1, 2, 0, 1}) {
        shell.TimerToolBar_Timer();
        EXPECT_TRUE(Shows(shell, shell.ImageToolBar[1], MainSheet::ToolBarFrame[1][expected])) << expected;
    }
    // Twelve logo ticks leave the logo blank, so it rests while another image is animated.
    for (int tick = 0; tick < 12; ++tick)
        shell.TimerVolume_Timer();
    EXPECT_FALSE(shell.ImageToolBar[0]->hasPicture());

    // Straight from the lit image onto the logo.
    MoveOver(shell.ImageToolBar[0]);
    // Moving onto the logo switches off image 1's look and its timer at once, without waiting for
    // a further tick.
    EXPECT_FALSE(shell.ImageToolBar[1]->hasPicture());
    EXPECT_FALSE(shell.TimerToolBar->isActive());
    EXPECT_EQ(shell.UpToolBar(), 1);
    shell.TimerVolume_Timer();
    EXPECT_TRUE(shell.ImageToolBar[0]->hasPicture());
    // The background leaves the logo's own hover flag alone.
    MoveOver(&shell, {200, 240});
    EXPECT_EQ(shell.UpToolBar(), 1);
}

TEST(SkinLooks, TheIdleLogoShowsEachFrameInTurnAndWakesOnlyToChangeIt)
{
    LoggingShell shell;
    // The 30 ms base tick is the unit of which each later interval is a multiple.
    const int tick = shell.TimerVolume->interval();
    EXPECT_EQ(tick, 30);
    // Not a coarse timer, which may fire up to 5 % early each time.
    EXPECT_EQ(shell.TimerVolume->timerType(), Qt::PreciseTimer);
    // Each wake-up of the timer shows the next frame, and the timer sleeps
    // through the ticks that would show the same one (six of them, five at
    // the start, where the counter begins at 0).
    const int expectedSleeps[] = {5, 6, 6, 6};
    // Each call stands in for one wake-up: it shows frame wake modulo the frame count, then
    // stretches the interval over the ticks that frame lasts, e.g. 5 × 30 = 150 ms after the first
    // wake.
    for (int wake = 0; wake < 4; ++wake) {
        SCOPED_TRACE(wake);
        shell.TimerVolume_Timer();
        EXPECT_TRUE(Shows(shell, shell.ImageToolBar[0], MainSheet::ToolBarFrame[0][wake % MainSheet::ToolBarFrameCount]));
        EXPECT_EQ(shell.TimerVolume->interval(), expectedSleeps[wake] * tick);
    }
    // The tick counter advances by every tick slept through as well as shown: 1 for the first
    // wake, then 5, 6 and 6, which makes 18.
    EXPECT_EQ(shell.Animation.TimerClick(), 1 + 5 + 6 + 6);
}

// The logo's timer wakes the program only while the logo can be seen: hidden
// or minimized, the window sleeps; shown again, the logo goes on.
TEST(SkinLooks, TheIdleLogoSleepsWhileTheWindowIsHiddenOrMinimized)
{
    LoggingShell shell;
    shell.show();
    // Waits for the window to be exposed, since the timer is expected to run only while the window
    // can be seen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&shell));
    EXPECT_TRUE(shell.TimerVolume->isActive());
    shell.hide();
    EXPECT_FALSE(shell.TimerVolume->isActive());
    shell.show();
    EXPECT_TRUE(shell.TimerVolume->isActive());
    shell.showMinimized();
    // The minimised state arrives through the window system, so the test waits for it before
    // checking the timer.
    EXPECT_TRUE(QTest::qWaitFor([&] { return shell.isMinimized(); }, 30000));
    EXPECT_FALSE(shell.TimerVolume->isActive());
    shell.showNormal();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !shell.isMinimized(); }, 30000));
    EXPECT_TRUE(shell.TimerVolume->isActive());
    // Its wakes go on showing each frame in turn.
    const int frame = shell.Animation.idleFrame();
    // The real timer runs here, so the test waits for the frame index to move on, then checks that
    // the logo shows that frame.
    EXPECT_TRUE(QTest::qWaitFor([&] { return shell.Animation.idleFrame() != frame; }, 30000));
    EXPECT_TRUE(Shows(shell, shell.ImageToolBar[0], MainSheet::ToolBarFrame[0][shell.Animation.idleFrame()]));
}

TEST(SkinLooks, ToolBarCommandsStopPlaybackBeforeTheCdToolsOnly)
{
    LoggingShell shell;
    // Non-zero values show whether clicking the tools resets these two globals to 0.
    BurnFrom = 4;
    ConvertFrom = 3;
    for (int i = 0; i < 5; ++i)
        shell.ImageToolBar_Click(i);
    // Tools 0, 1 and 2 each log a click of button 3 before their window opens, while tools 3 and 4
    // open theirs directly.
    EXPECT_EQ(shell.log, QStringList({"click 3", "RipfrmMain", "click 3", "CDWriterMain", "click 3",
                                      "ConverterfrmDialog", "frmMp3site"}));
    EXPECT_EQ(BurnFrom, 0);
    EXPECT_EQ(ConvertFrom, 0);
}

TEST(SkinLooks, SwitchAlternatesPlaylistAndEqualizerAndLightsOnHover)
{
    // Plain widgets stand for the playlist view and the equalizer panel, so the switch's effect
    // shows as their hidden flags.
    struct Shell : LoggingShell {
        QWidget list{this}, strip{this}, equalizer{this};
        QList<QWidget*> PlaylistViewControls() const override
        {
            return {const_cast<QWidget*>(&list), const_cast<QWidget*>(&strip)};
        }
        QWidget* EqualizerPanel() const override { return const_cast<QWidget*>(&equalizer); }
    } shell;
    shell.equalizer.hide();

    MoveOver(shell.ImageChgLstBnd);
    EXPECT_TRUE(Shows(shell, shell.ImageChgLstBnd, MainSheet::SwitchHover));
    EXPECT_EQ(shell.SwitchHover->value(), 1);
    // Each click swaps which group is hidden, so two clicks bring back the starting layout.
    shell.ImageChgLstBnd_Click();
    EXPECT_TRUE(shell.list.isHidden());
    EXPECT_TRUE(shell.strip.isHidden());
    EXPECT_FALSE(shell.equalizer.isHidden());
    shell.ImageChgLstBnd_Click();
    EXPECT_FALSE(shell.list.isHidden());
    EXPECT_FALSE(shell.strip.isHidden());
    EXPECT_TRUE(shell.equalizer.isHidden());
    MoveOver(&shell, {200, 240});
    EXPECT_FALSE(shell.ImageChgLstBnd->hasPicture());
}

TEST(SkinLooks, OnlyTheTitleStripArmsADragOnTheBackground)
{
    const struct {
        QPointF at;
        bool arms;
    } cases[] = {{{389, 21}, true}, {{390, 21}, false}, {{389, 22}, false}, {{0, 0}, true}, {{100, 200}, false}};
    for (const auto& c : cases) {
        // A new shell for each case keeps an armed drag from one case out of the next.
        LoggingShell shell;
        Press(&shell, c.at);
        EXPECT_EQ(shell.Drag.MoveMe, c.arms) << c.at.x() << "," << c.at.y();
        Release(&shell, c.at);
        EXPECT_FALSE(shell.Drag.MoveMe);
    }
    LoggingShell shell;
    for (QWidget* label : {static_cast<QWidget*>(shell.LabelCaption), static_cast<QWidget*>(shell.LabelName)}) {
        // Each label arms the drag even at its bottom-right pixel.
        Press(label, {label->width() - 1.0, label->height() - 1.0});
        EXPECT_TRUE(shell.Drag.MoveMe);
        Release(label);
        EXPECT_FALSE(shell.Drag.MoveMe);
    }
}

TEST(SkinLooks, DraggingWithTheLeftButtonAloneMovesTheWindowAndMinimiseRestoreCentresIt)
{
    LoggingShell shell;
    shell.show();
    const QPoint start = shell.pos();
    EXPECT_EQ(start, CentredPosition(shell));

    Press(&shell, {50, 10});
    // With the right button held as well the move is ignored; only a drag with the left button
    // alone moves the window.
    MoveOver(&shell, {60, 15}, Qt::LeftButton | Qt::RightButton);
    EXPECT_EQ(shell.pos(), start);
    MoveOver(&shell, {60, 15}, Qt::LeftButton);
    // The window moves by the pointer's offset from the press point: (60, 15) - (50, 10) = (10,
    // 5).
    EXPECT_EQ(shell.pos(), start + QPoint(10, 5));
    Release(&shell, {50, 10});
    // After the release no drag is armed, so even a move with the left button held leaves the
    // window where it is.
    MoveOver(&shell, {80, 15}, Qt::LeftButton);
    EXPECT_EQ(shell.pos(), start + QPoint(10, 5));

    // A drag on the title label keeps the grabbed point under the pointer too.
    Press(shell.LabelCaption, {3, 3});
    MoveOver(shell.LabelCaption, {1, 4}, Qt::LeftButton);
    // Pressing at (3, 3) and moving to (1, 4) shifts the window by (-2, 1), so it lands at (10, 5)
    // + (-2, 1) = (8, 6) from the start.
    EXPECT_EQ(shell.pos(), start + QPoint(8, 6));
    Release(shell.LabelCaption, {1, 4});

    // Minimised, the window carries AppTitle + AppVersion as its title; restored, the title is
    // empty again and the window is centred anew.
    shell.ImageWin[1]->clicked();
    EXPECT_TRUE(shell.isMinimized());
    EXPECT_EQ(shell.windowTitle(), AppTitle + AppVersion);
    EXPECT_EQ(shell.windowTitle(), QStringLiteral("Tunemill V5.3"));
    shell.showNormal();
    EXPECT_EQ(shell.windowTitle(), QString());
    EXPECT_EQ(shell.pos(), CentredPosition(shell));
}

TEST(SkinLooks, StateIndicatorsShowOneAtATimeAndTheHandCursorGoesToTheButtons)
{
    LoggingShell shell;
    EXPECT_TRUE(!shell.ImageSmall[0]->isHidden() && shell.ImageSmall[1]->isHidden() && shell.ImageSmall[2]->isHidden());
    for (int i : {1, 2, 0}) {
        // Whatever the order of calls, SetSmallButton shows only the indicator at the given index
        // and hides the other two.
        shell.SetSmallButton(i);
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(shell.ImageSmall[k]->isHidden(), k != i);
    }
    shell.SetupSet();
    // After these calls the transport buttons, tool images and menu labels show the hand cursor,
    // while the logo image keeps the arrow.
    shell.SetMouseIcon();
    EXPECT_EQ(shell.LabelMenu[4]->frameShape(), QFrame::NoFrame);
    EXPECT_EQ(shell.ImagePlayButton[2]->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(shell.ImageToolBar[1]->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(shell.LabelMenu[0]->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(shell.ImageToolBar[0]->cursor().shape(), Qt::ArrowCursor);
}
