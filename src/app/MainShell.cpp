/*
 * Builds the skinned main window: caption labels, transport, tool-bar, lamp and playlist buttons,
 * each placed from MainLayout and cut from the one sprite sheet held in PictureClip1. HoverFlag
 * objects swap in the lit looks, and ReturnButton withdraws them. An application-wide event filter
 * sends this window's key events to the hot keys and the Delete release, and the mouse events of
 * the title and menu labels to dragging and to the menus. TimerToolBar steps the hovered tool's
 * animation. TimerVolume steps the logo's idle animation; it sleeps across ticks that would not
 * change the logo and stops while the window is hidden or minimized.
 */
#include "app/MainShell.h"

#include "app/HotKeys.h"
#include "app/HtmlHelp.h"
#include "app/frmSplash.h"
#include "common/records/AppGlobals.h"
#include "common/records/HandOver.h"
#include "common/records/WebAddresses.h"
#include "common/widgets/WindowHelpers.h"
#include "common/skin/MainLayout.h"
#include "common/skin/MainSheet.h"
#include "common/skin/SkinPicture.h"
#include "playlist/MemoryPlaylistRows.h"

#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>

namespace {

// SkinRect's four fields go straight into a QRect, in the same order.
QRect toRect(const SkinRect& r) { return QRect(r.x, r.y, r.w, r.h); }

ImageControl* newImage(QWidget* parent, const SkinRect& place, const char* name, int index)
{
    auto* image = new ImageControl(parent);
    // The name carries the array slot, as "ImagePlayButton(3)".
    image->setObjectName(QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index));
    image->setGeometry(toRect(place));
    return image;
}

QFont captionFont()
{
    // If Verdana is not installed, the style hint lets Qt pick a sans-serif font instead.
    QFont font(QStringLiteral("Verdana"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(6.75);
    return font;
}

}

bool BackgroundArmsDrag(QPointF pos)
{
    // Only a press in the strip at the window's top left arms a drag; a press elsewhere on the
    // background does nothing.
    return pos.x() < MainLayout::DragStripRight && pos.y() < MainLayout::DragStripBottom;
}

// Menus is built in the initializer list with this window as owner, before any control exists.
MainShell::MainShell(QWidget* parent) : QWidget(parent), Menus(this)
{
    setObjectName(QStringLiteral("frmMain"));
    QApplication::setWindowIcon(QIcon(SkinPicture(QStringLiteral("icon"))));
    // The sheet must be set before createControls, which cuts the play buttons' dimmed looks and
    // the logo's frames from it.
    PictureClip1.setPicture(SkinPicture(QStringLiteral("sheet")));
    SetupSkinnedWindow(this, SkinPicture(QStringLiteral("background")), MainLayout::WindowWidth,
                       MainLayout::WindowHeight, MainLayout::CornerWidth, MainLayout::CornerHeight);
    setMouseTracking(true);
    // The window takes the keyboard before its controls (the hot keys).
    setFocusPolicy(Qt::StrongFocus);
    createControls();
    connectControls();
    // An application-wide filter sees the events of every object, so eventFilter must pick out
    // this window's own.
    qApp->installEventFilter(this);
    // The logo starts animating at once, and sinceLogoWake_ starts the clock that setLogoAwake
    // later measures sleep with.
    TimerVolume->start();
    sinceLogoWake_.start();
}

MainShell::~MainShell() = default;

const PlaylistRows& MainShell::ToolWindowRows() const
{
    // One empty set shared by every call; being static, the returned reference stays valid.
    static const MemoryPlaylistRows none;
    return none;
}

void MainShell::createControls()
{
    // The order matters: createHovers needs the buttons, and createLogoAndTimers makes the timers
    // that connectControls connects and the constructor starts.
    createCaption();
    createButtons();
    createHovers();
    createLogoAndTimers();
}

void MainShell::createCaption()
{
    // adjustSize fits the caption to its text, so only its position comes from the layout;
    // LabelName gets a fixed rectangle instead.
    LabelCaption = new QLabel(AppTitle + AppVersion, this);
    LabelCaption->setObjectName(QStringLiteral("LabelCaption"));
    LabelCaption->setFont(captionFont());
    QPalette light = LabelCaption->palette();
    // The light text colour is shared by both title labels.
    light.setColor(QPalette::WindowText, QColor(0xc8, 0xcc, 0xd2));
    LabelCaption->setPalette(light);
    LabelCaption->adjustSize();
    LabelCaption->move(MainLayout::LabelCaption.x, MainLayout::LabelCaption.y);

    LabelName = new QLabel(this);
    LabelName->setObjectName(QStringLiteral("LabelName"));
    LabelName->setFont(captionFont());
    LabelName->setPalette(light);
    LabelName->setGeometry(toRect(MainLayout::LabelName));
}

void MainShell::createButtons()
{
    // In the order they stack, each later one above the earlier.
    for (int i = 0; i < 2; ++i)
        ImageWin[i] = newImage(this, MainLayout::ImageWin[i], "ImageWin", i);
    // Eight menu labels, matching the cases 0 to 7 of LabelMenu_MouseDown.
    for (int i = 0; i < 8; ++i) {
        const MainLayout::MenuLabel& m = MainLayout::LabelMenu[i];
        LabelMenu[i] = new QLabel(this);
        LabelMenu[i]->setObjectName(QStringLiteral("LabelMenu(%1)").arg(i));
        LabelMenu[i]->setGeometry(m.x, MainLayout::MenuLabelTop, m.width, MainLayout::MenuLabelHeight);
        LabelMenu[i]->setFrameShape(QFrame::Box);  // until SetupSet
    }
    for (int i = 0; i < 5; ++i)
        ImageToolBar[i] = newImage(this, MainLayout::ImageToolBar[i], "ImageToolBar", i);
    // Only the logo gets the hand here: SetMouseIcon later copies this cursor to the other
    // controls and then takes it off the logo.
    ImageToolBar[0]->setCursor(Qt::PointingHandCursor);
    for (int i = 0; i < 6; ++i) {
        ImagePlayButton[i] = newImage(this, MainLayout::ImagePlayButton[i], "ImagePlayButton", i);
        ImagePlayButton[i]->setToolTip(QString::fromLatin1(MainLayout::PlayButtonTip[i]));
        // Previous, Pause, Stop and Next wait for playback to enable them,
        // dimmed until then.
        const SkinPoint dim = MainSheet::PlayButtonDisabled[i];
        // The one clip is set and then taken for each button in turn, giving each its own dimmed
        // look.
        PictureClip1.setClip(QRect(dim.x, dim.y, MainLayout::ImagePlayButton[i].w, MainLayout::ImagePlayButton[i].h));
        ImagePlayButton[i]->setDisabledPicture(PictureClip1.Clip());
        // Of the six buttons, only 2 and 4 start enabled.
        ImagePlayButton[i]->setEnabled(i == 2 || i == 4);
    }
    // The lamps are stopped, playing and paused; only the stopped one shows at start, and
    // SetSmallButton later shows one at a time.
    static const char* const lamps[3] = {"small-stopped", "small-playing", "small-paused"};
    for (int i = 0; i < 3; ++i) {
        ImageSmall[i] = newImage(this, MainLayout::ImageSmall[i], "ImageSmall", i);
        ImageSmall[i]->setPicture(SkinPicture(QString::fromLatin1(lamps[i])));
        ImageSmall[i]->setStretch(true);
        ImageSmall[i]->setVisible(i == 0);
    }
    ImageChgLstBnd = newImage(this, MainLayout::ImageChgLstBnd, "ImageChgLstBnd", 0);
    // newImage named it "ImageChgLstBnd(0)"; as the only such control it loses the index.
    ImageChgLstBnd->setObjectName(QStringLiteral("ImageChgLstBnd"));
    ImageChgLstBnd->setToolTip(QStringLiteral("Playlist / Equalizer"));
    for (int i = 0; i < 6; ++i)
        ImageListCmd[i] = newImage(this, MainLayout::ImageListCmd[i], "ImageListCmd", i);
}

void MainShell::createHovers()
{
    // Each play button is matched by index to its lit position on the sheet.
    PlayButtonHover = std::make_unique<HoverFlag>(
        PictureClip1, QVector<ImageControl*>(std::begin(ImagePlayButton), std::end(ImagePlayButton)),
        QVector<SkinPoint>(std::begin(MainSheet::PlayButtonHover), std::end(MainSheet::PlayButtonHover)));
    // A playlist button stays lit when the pointer passes on to the next;
    // the list or the background darkens the whole row.
    ListCmdHover = std::make_unique<HoverFlag>(
        PictureClip1, QVector<ImageControl*>(std::begin(ImageListCmd), std::end(ImageListCmd)),
        QVector<SkinPoint>(std::begin(MainSheet::ListCmdHover), std::end(MainSheet::ListCmdHover)),
        HoverRules{.withdrawsWholeRow = true});
    // No lit positions for the tool bar: TimerToolBar_Timer cuts its animated frames instead.
    ToolBarHover = std::make_unique<HoverFlag>(
        PictureClip1, QVector<ImageControl*>(std::begin(ImageToolBar), std::end(ImageToolBar)), QVector<SkinPoint>());
    SwitchHover = std::make_unique<HoverFlag>(PictureClip1, QVector<ImageControl*>{ImageChgLstBnd},
                                              QVector<SkinPoint>{MainSheet::SwitchHover});
}

void MainShell::createLogoAndTimers()
{
    // The logo changes about five times a second for as long as the window is
    // open: its frames are cut once rather than on every change.
    const SkinRect& logo = MainLayout::ImageToolBar[0];
    // One cut for each frame of row 0, so logoFrames_ is indexed by the frame number the idle
    // animation returns.
    for (const SkinPoint& frame : MainSheet::ToolBarFrame[0]) {
        PictureClip1.setClip(QRect(frame.x, frame.y, logo.w, logo.h));
        logoFrames_.append(PictureClip1.Clip());
    }

    TimerToolBar = new QTimer(this);
    TimerToolBar->setInterval(ToolBarAnimation::HoverIntervalMs);
    TimerVolume = new QTimer(this);
    TimerVolume->setInterval(ToolBarAnimation::IdleIntervalMs);
    // A coarse timer may fire up to 5 % early: the logo would change every
    // 171 to 175 ms instead of every 180, and wake the program that much more.
    TimerVolume->setTimerType(Qt::PreciseTimer);
}

void MainShell::connectControls()
{
    // Tracking lets moves with no button held reach titleLabelEvent, which withdraws the hover
    // looks and focuses the playlist.
    for (QLabel* label : {LabelCaption, LabelName}) {
        label->setMouseTracking(true);
        label->installEventFilter(this);
    }
    for (QLabel* label : LabelMenu)
        label->installEventFilter(this);

    // The caption becomes the title only for the minimized window; NormalStateLayout clears it
    // again once the window is restored.
    connect(ImageWin[1], &ImageControl::clicked, this, [this] {
        setWindowTitle(LabelCaption->text());
        showMinimized();
    });
    connect(ImageWin[0], &ImageControl::clicked, this, &QWidget::close);

    for (int i = 0; i < 6; ++i) {
        connect(ImagePlayButton[i], &ImageControl::mouseMove, this, [this, i] { PlayButtonMouseMove(i); });
        connect(ImagePlayButton[i], &ImageControl::mouseDown, this, [this, i] { PlayButtonMouseDown(i); });
        connect(ImagePlayButton[i], &ImageControl::mouseUp, this, [this, i] { PlayButtonMouseUp(i); });
        connect(ImagePlayButton[i], &ImageControl::clicked, this, [this, i] { ImagePlayButton_Click(i); });
    }
    for (int i = 0; i < 5; ++i) {
        connect(ImageToolBar[i], &ImageControl::mouseMove, this, [this, i] { ToolBarMouseMove(i); });
        connect(ImageToolBar[i], &ImageControl::clicked, this, [this, i] { ImageToolBar_Click(i); });
    }
    connect(ImageChgLstBnd, &ImageControl::mouseMove, this, &MainShell::ImageChgLstBnd_MouseMove);
    connect(ImageChgLstBnd, &ImageControl::clicked, this, &MainShell::ImageChgLstBnd_Click);
    connect(TimerToolBar, &QTimer::timeout, this, &MainShell::TimerToolBar_Timer);
    connect(TimerVolume, &QTimer::timeout, this, &MainShell::TimerVolume_Timer);

    connect(Menus.mnuStart, &QAction::triggered, this, [this] { StartFilePlay(); });
    connect(Menus.mnuPause, &QAction::triggered, this, [this] { PauseFilePlay(); });
    // Stop from the menu takes the same path as play button 3.
    connect(Menus.mnuStop, &QAction::triggered, this, [this] { ImagePlayButton_Click(3); });
    // Each entry's index is bound into its handler; indexes with no case in mHelp_Click do
    // nothing.
    for (int i = 0; i < Menus.mHelp.size(); ++i)
        connect(Menus.mHelp[i], &QAction::triggered, this, [this, i] { mHelp_Click(i); });
}

// --- Sprites -----------------------------------------------------------

void MainShell::GetPicClip(int X, int Y, int W, int H, ImageControl* PicBox, int L, int T)
{
    // Thin wrappers that keep the argument order the handlers use.
    PictureClip1.cutPicture(X, Y, W, H, PicBox, L, T);
}

void MainShell::GetImageClip(int X, int Y, ImageControl* ImageBox, int L, int T)
{
    PictureClip1.cutImage(X, Y, ImageBox, L, T);
}

void MainShell::ReturnButton(bool All)
{
    if (All)
        PlayButtonHover->resetAll();
    else
        PlayButtonHover->reset();
    ListCmdHover->reset();
    // The logo's flag stays: the idle animation goes on showing there.
    if (UpToolBar() > 1) {
        ToolBarHover->reset();
        TimerToolBar->stop();
    }
    SwitchHover->reset();
}

void MainShell::SetSmallButton(int Index)
{
    for (ImageControl* lamp : ImageSmall)
        lamp->hide();
    // An index outside 0 to 2 leaves all three lamps hidden.
    if (Index >= 0 && Index < 3)
        ImageSmall[Index]->show();
}

void MainShell::SetMouseIcon()
{
    // The hand is taken from the logo, where createButtons set it, before the logo's own cursor is
    // unset.
    const QCursor hand = ImageToolBar[0]->cursor();
    QList<QWidget*> targets{ImageWin[0], ImageWin[1], LabelName, LabelCaption};
    for (int i = 1; i < 5; ++i)
        targets << ImageToolBar[i];
    for (QWidget* w : ImagePlayButton)
        targets << w;
    for (QWidget* w : ImageListCmd)
        targets << w;
    for (QWidget* w : LabelMenu)
        targets << w;
    targets << MoreHandCursorControls();
    for (QWidget* w : targets)
        w->setCursor(hand);
    ImageToolBar[0]->unsetCursor();
}

void MainShell::SetupSet()
{
    for (QLabel* label : LabelMenu)
        label->setFrameShape(QFrame::NoFrame);
}

// --- Frame -------------------------------------------------------------

void MainShell::NormalStateLayout()
{
    // The title shows only while minimized; a shown window has an empty title.
    setWindowTitle(isMinimized() ? AppTitle + AppVersion : QString());
    // Size, centring and rounded corners apply only to a window in its normal state.
    if (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))
        return;
    setFixedSize(MainLayout::WindowWidth, MainLayout::WindowHeight);
    // Every return to the normal state centres the window again.
    CentreOnScreen(this);
    RoundForm(this, MainLayout::CornerWidth, MainLayout::CornerHeight);
}

void MainShell::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The layout and the raise are done only on the first show.
    if (!firstShown_) {
        firstShown_ = true;
        NormalStateLayout();
        // The logo repaints for as long as the window is open. Nothing
        // overlaps it, so on top of its siblings it looks the same, and each
        // of its paints has no sibling above it left to clip against.
        ImageToolBar[0]->raise();
    }
    // Each later show wakes the logo too, unless the window was shown minimized.
    setLogoAwake(!isMinimized());
}

// Also when the window system takes a minimized window off the screen.
void MainShell::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    setLogoAwake(false);
}

void MainShell::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) {
        NormalStateLayout();
        // A state change of a hidden window does not wake the logo.
        setLogoAwake(isVisible() && !isMinimized());
    }
}

void MainShell::mousePressEvent(QMouseEvent* event)
{
    if (BackgroundArmsDrag(event->position()))
        Drag.arm(event->position());
}

void MainShell::mouseMoveEvent(QMouseEvent* event)
{
    // follow reports whether the drag moved the window, and only then is it repainted.
    if (Drag.follow(event->position(), event->buttons()))
        update();
    // Any move over the background withdraws the hover looks.
    ReturnButton(false);
    RepaintScrollThumb();
}

void MainShell::mouseReleaseEvent(QMouseEvent*)
{
    Drag.end();
}

bool MainShell::titleLabelEvent(QLabel* label, QEvent* event)
{
    auto* mouse = static_cast<QMouseEvent*>(event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // A press on a title label arms the drag and is taken here, so the label itself never sees
        // it.
        Drag.arm(mouse->position());
        return true;
    case QEvent::MouseMove:
        if (Drag.follow(mouse->position(), mouse->buttons())) {
            update();
            RepaintScrollThumb();
        }
        ReturnButton(false);
        // Every move over a title label also gives the playlist the focus.
        FocusPlaylist();
        RepaintScrollThumb();
        return true;
    case QEvent::MouseButtonRelease:
        Drag.end();
        RepaintScrollThumb();
        return true;
    default:
        // Other events of the title labels go on to the labels.
        Q_UNUSED(label);
        return false;
    }
}

bool MainShell::eventFilter(QObject* watched, QEvent* event)
{
    // Key events come first: the filter sees them for every widget of the program.
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        auto* widget = qobject_cast<QWidget*>(watched);
        // Only keys that go to this window or one of its controls.
        if (widget && widget->window() == this && !qobject_cast<QMenu*>(widget))
            return keyPreview(event);
        // Keys of other windows, and of a popped-up menu, are left alone.
        return false;
    }
    if (watched == LabelCaption || watched == LabelName)
        return titleLabelEvent(static_cast<QLabel*>(watched), event);
    for (int i = 0; i < 8; ++i)
        if (watched == LabelMenu[i] && event->type() == QEvent::MouseButtonPress) {
            // The press point is turned from label to window coordinates, so the menu pops up
            // where the label was clicked.
            const QPoint at = LabelMenu[i]->mapTo(this, static_cast<QMouseEvent*>(event)->position().toPoint());
            LabelMenu_MouseDown(i, at);
            return true;
        }
    return false;
}

// --- Transport looks ---------------------------------------------------

void MainShell::PlayButtonMouseMove(int Index)
{
    // value() is one more than the lit button's index, so moving within the button already lit
    // does nothing.
    if (PlayButtonHover->value() == Index + 1)
        return;
    // The other rows' looks go too; the flag then lights this button.
    ReturnButton(false);
    PlayButtonHover->enter(Index);
}

void MainShell::PlayButtonMouseDown(int Index)
{
    // The pressed look is cut from the sheet at that button's position.
    GetImageClip(MainSheet::PlayButtonPressed[Index].x, MainSheet::PlayButtonPressed[Index].y,
                 ImagePlayButton[Index]);
}

void MainShell::PlayButtonMouseUp(int Index)
{
    // Previous, Stop and Next spring back; Pause, Play and Record stay pressed.
    if (Index == 0 || Index == 3 || Index == 5)
        ImagePlayButton[Index]->clearPicture();
}

void MainShell::ImagePlayButton_Click(int) {}

// --- Tool bar ----------------------------------------------------------

void MainShell::ToolBarMouseMove(int Index)
{
    // Entering withdraws the image hovered before.
    if (!ToolBarHover->enter(Index))
        return;
    // Entering the logo stops the hover animation. Entering another tool starts it and blanks the
    // logo; logoFrame_ set to -1 makes the first idle wake after the hover paint the logo again.
    if (Index == 0) {
        TimerToolBar->stop();
    } else {
        TimerToolBar->start();
        ImageToolBar[0]->clearPicture();
        logoFrame_ = -1;
    }
}

void MainShell::TimerToolBar_Timer()
{
    // The hover frame moves on at every tick, whichever tool is lit.
    const int frame = Animation.hoverTick();
    const int hovered = UpToolBar();
    // Values 2 to 5 are tools 1 to 4, each with its own row of frames.
    if (hovered >= 2 && hovered <= 5) {
        const SkinPoint at = MainSheet::ToolBarFrame[hovered - 1][frame];
        GetImageClip(at.x, at.y, ImageToolBar[hovered - 1]);
    }
}

void MainShell::setLogoAwake(bool awake)
{
    // Stopping leaves sinceLogoWake_ and idleTicksDue_ as they are, so the next wake can tell how
    // long it slept and what was due.
    if (!awake) {
        TimerVolume->stop();
        return;
    }
    // Waking a timer that already runs would restart its sleep, so it is left alone.
    if (TimerVolume->isActive())
        return;
    const qint64 dueMs = qint64(idleTicksDue_) * ToolBarAnimation::IdleIntervalMs;
    const qint64 sleptMs = sinceLogoWake_.elapsed();
    // Woken early the timer only sleeps out the rest: with 3 ticks due and 1 interval slept, it
    // starts for the other 2 intervals, and the logo changes when it would have.
    if (sleptMs < dueMs) {
        TimerVolume->start(int(dueMs - sleptMs));
        return;
    }
    // The wake that was due shows the frame of now at once; it makes up its
    // own ticks, the ones before them are made up here.
    Animation.idleTicks(sleptMs / ToolBarAnimation::IdleIntervalMs - idleTicksDue_);
    // The timer is restarted after this call, at the interval TimerVolume_Timer has just chosen.
    TimerVolume_Timer();
    TimerVolume->start();
}

void MainShell::TimerVolume_Timer()
{
    // Each wake restarts the sleep clock.
    sinceLogoWake_.start();
    // With no ticks due the frame stays the one already shown.
    int frame = Animation.idleFrame();
    for (int tick = 0; tick < idleTicksDue_; ++tick)
        frame = Animation.idleTick();
    // Sleep until the tick that changes the logo: the ones between would
    // cut and paint the same picture again.
    idleTicksDue_ = Animation.idleTicksToNextFrame();
    // Setting an interval restarts the timer; the sleep is the same on all
    // but the first wake-up and the counter's wrap.
    const int sleepMs = idleTicksDue_ * ToolBarAnimation::IdleIntervalMs;
    if (TimerVolume->interval() != sleepMs)
        TimerVolume->setInterval(sleepMs);
    // While another tool is lit the logo stays blank; a frame already showing is not painted
    // twice.
    if (UpToolBar() > 1 || frame == logoFrame_)
        return;
    ImageToolBar[0]->showPictureNow(logoFrames_[frame]);
    logoFrame_ = frame;
}

void MainShell::ImageToolBar_Click(int Index)
{
    switch (Index) {
    case 1:
        // RipWithStop is shared with menu label 2 and Alt+R.
        RipWithStop();
        break;
    case 2:
        // Hand-over code 0, the same as the "Open Burning Window" entry, is set before playback is
        // stopped and the window opened.
        BurnFrom = 0;
        ImagePlayButton_Click(3);
        OpenWindow(ToolWindow::CDWriterMain);
        break;
    case 3:
        // Hand-over code 0, as for the converting window's opening entry.
        ConvertFrom = 0;
        ImagePlayButton_Click(3);
        OpenWindow(ToolWindow::ConverterfrmDialog);
        break;
    case 4:
        OpenWindow(ToolWindow::frmMp3site);
        break;
    default:
        break;  // the logo has no command
    }
}

void MainShell::RipWithStop()
{
    ImagePlayButton_Click(3);
    OpenWindow(ToolWindow::RipfrmMain);
}

// --- Playlist / equalizer switch ---------------------------------------

void MainShell::ImageChgLstBnd_MouseMove()
{
    SwitchHover->enter(0);
}

void MainShell::ImageChgLstBnd_Click()
{
    // Each view flips on its own, so views that start out of step stay out of step; a null view is
    // skipped.
    QList<QWidget*> views = PlaylistViewControls();
    views << EqualizerPanel();
    for (QWidget* view : views)
        if (view)
            view->setHidden(!view->isHidden());
}

// --- Label menu bar, hot keys, Help ------------------------------------

void MainShell::PopUpMenu(QMenu* menu, QPoint windowPoint)
{
    // exec blocks until the menu closes.
    menu->exec(mapToGlobal(windowPoint));
}

void MainShell::LabelMenu_MouseDown(int Index, QPoint windowPoint)
{
    switch (Index) {
    case 0: PopUpMenu(Menus.mnuFile, windowPoint); break;
    case 1: PopUpMenu(Menus.mnuPlay, windowPoint); break;
    case 2: RipWithStop(); break;
    case 3: PopUpMenu(Menus.mnuBurn, windowPoint); break;
    case 4: PopUpMenu(Menus.mnuConvert, windowPoint); break;
    case 5: OpenWindow(ToolWindow::frmMp3site); break;
    case 6: PopUpMenu(Menus.mnuHelp, windowPoint); break;
    case 7: PopUpMenu(Menus.mnuOptions, windowPoint); break;
    default: break;
    }
}

bool MainShell::keyPreview(QEvent* event)
{
    auto* key = static_cast<QKeyEvent*>(event);
    // Only a Delete release that is not auto-repeated is taken; every other release goes on.
    if (event->type() == QEvent::KeyRelease) {
        // Taken here, so that the control the key went to (or its parent) does
        // not delete a second time.
        if (!IsDeleteKeyUp(*key))
            return false;
        DeleteKeyUp();
        return true;
    }
    // A hot key pops its menu at the top left corner of its label.
    auto labelCorner = [](int label) {
        // A hot key pops its menu at the label's top left corner, where a click pops it at the
        // pointer.
        return QPoint(MainLayout::LabelMenu[label].x, MainLayout::MenuLabelTop);
    };
    switch (HotKeyForKeyDown(*key)) {
    case HotKeyAction::PopUpBurn: PopUpMenu(Menus.mnuBurn, labelCorner(3)); return true;
    case HotKeyAction::PopUpConvert: PopUpMenu(Menus.mnuConvert, labelCorner(4)); return true;
    case HotKeyAction::PopUpFile: PopUpMenu(Menus.mnuFile, labelCorner(0)); return true;
    case HotKeyAction::PopUpHelp: PopUpMenu(Menus.mnuHelp, labelCorner(6)); return true;
    case HotKeyAction::PopUpOptions: PopUpMenu(Menus.mnuOptions, labelCorner(7)); return true;
    case HotKeyAction::PopUpPlay: PopUpMenu(Menus.mnuPlay, labelCorner(1)); return true;
    case HotKeyAction::OpenRipper: RipWithStop(); return true;
    case HotKeyAction::OpenSites: OpenWindow(ToolWindow::frmMp3site); return true;
    // Keys with no action are not taken and reach the control as usual.
    case HotKeyAction::None: return false;
    }
    return false;
}

void MainShell::mHelp_Click(int Index)
{
    switch (Index) {
    case MainMenus::HelpTopics:
        RunHtmlHelp(QStringLiteral("overview.htm"));
        break;
    case MainMenus::HomePage:
        OpenWindow(ToolWindow::xFrmHomePage);
        break;
    case MainMenus::OtherProducts:
        // Every opening makes the dialog anew, so it always starts afresh.
        OpenWindow(ToolWindow::xDialogProd);
        break;
    case MainMenus::Supports:
        OpenWindow(ToolWindow::xFormOrderForm);
        break;
    case MainMenus::Newsletters: {
        // The newsletter page is built from the product's web address and opened in web mode.
        QString link = ProductWebAddress() + QStringLiteral("/feedback.htm");
        QString mode = QStringLiteral("WEB");
        OpenLink(link, mode, this);
        break;
    }
    case MainMenus::LiveUpdate:
        OpenWindow(ToolWindow::xDialog7);
        break;
    case MainMenus::About: {
        // The About window is modal and lives on the stack, gone as soon as exec returns.
        frmSplash splash(this);
        splash.exec();
        break;
    }
    default:
        break;
    }
}
