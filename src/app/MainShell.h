#pragma once
// The shell of the main window frmMain: the frameless skinned window with its
// background, title labels, minimise and close images, the label menu bar and
// its menus, the tool bar with its animations, the transport buttons' looks,
// the state indicators, the playlist / equalizer switch, the hot keys and the
// Help menu. frmMain derives from it and supplies the player and playlist
// behind the hooks below.

#include "app/MainMenus.h"
#include "app/ToolBarAnimation.h"
#include "app/ToolWindows.h"
#include "common/widgets/SkinnedWindow.h"
#include "platform/controls/ImageControl.h"
#include "platform/controls/PictureClip.h"

#include <QElapsedTimer>
#include <QPixmap>
#include <QVector>
#include <QWidget>

#include <cstdint>
#include <memory>

class PlaylistRows;
class QLabel;
class QMenu;
class QTimer;

class MainShell : public QWidget {
    Q_OBJECT
public:
    explicit MainShell(QWidget* parent = nullptr);
    ~MainShell() override;

    // Cuts (X, Y, W, H) of the sprite sheet into PicBox, which takes the
    // picture's size, and moves it to L, T (each left alone when below 0).
    void GetPicClip(int X, int Y, int W, int H, ImageControl* PicBox, int L = -1, int T = -1);
    // The same cut with the size of ImageBox itself.
    void GetImageClip(int X, int Y, ImageControl* ImageBox, int L = -1, int T = -1);
    // Withdraws the hover looks; All also withdraws the latched Play and
    // Pause looks and clears the latches.
    void ReturnButton(bool All);
    // Shows the state indicator 0 stopped, 1 playing or 2 paused.
    void SetSmallButton(int Index);
    // Start-up steps: the hand cursor on every image button and label, and
    // the menu labels made borderless hot areas.
    void SetMouseIcon();
    void SetupSet();

    // Pops menu up with its top left corner at a point of the window.
    void PopUpMenu(QMenu* menu, QPoint windowPoint);

    PictureClip PictureClip1;
    MainMenus Menus;

    QLabel* LabelCaption;
    QLabel* LabelName;
    ImageControl* ImageWin[2];        // 0 close, 1 minimise
    QLabel* LabelMenu[8];
    ImageControl* ImageToolBar[5];
    ImageControl* ImagePlayButton[6];
    ImageControl* ImageSmall[3];
    ImageControl* ImageChgLstBnd;
    ImageControl* ImageListCmd[6];
    QTimer* TimerToolBar;
    QTimer* TimerVolume;

    // Hover and latch state. The transport buttons' flag latches Pause (1)
    // and Play (2) while they keep their pressed look. The tool bar's flag
    // cuts no look: its timer animates the hovered image.
    std::unique_ptr<HoverFlag> PlayButtonHover;
    std::unique_ptr<HoverFlag> ListCmdHover;
    std::unique_ptr<HoverFlag> ToolBarHover;
    std::unique_ptr<HoverFlag> SwitchHover;
    uint8_t UpCmdButton() const { return ListCmdHover->value(); }  // non-zero while a playlist button is lit
    uint8_t UpToolBar() const { return ToolBarHover->value(); }    // 1 + the tool-bar image hovered
    WindowDrag Drag{this};
    ToolBarAnimation Animation;

    // The Stop action is ImagePlayButton_Click(3).
    virtual void ImagePlayButton_Click(int Index);
    virtual void StartFilePlay() {}
    virtual void PauseFilePlay() {}
    // Delete released: deletes the selected playlist rows (after asking) and
    // saves the default playlist whatever the answer.
    virtual void DeleteKeyUp() {}
    // The playlist list, its scroll strip and arrows, which the switch shows
    // in turn with the equalizer panel.
    virtual QList<QWidget*> PlaylistViewControls() const { return {}; }
    virtual QWidget* EqualizerPanel() const { return nullptr; }
    // Hands the keyboard focus to the playlist (which passes it on) and
    // repaints the scroll thumb.
    virtual void FocusPlaylist() {}
    virtual void RepaintScrollThumb() {}
    // Controls of other parts of the window that take the hand cursor too.
    virtual QList<QWidget*> MoreHandCursorControls() const { return {}; }
    // Opens a tool window modally; tests replace it to see what opened.
    virtual void OpenWindow(ToolWindow window) { ShowToolWindow(window, ToolWindowRows(), this); }
    // The playlist rows the tool windows are handed; none in the shell alone.
    virtual const PlaylistRows& ToolWindowRows() const;

    void ImageToolBar_Click(int Index);
    void ImageChgLstBnd_Click();
    void LabelMenu_MouseDown(int Index, QPoint windowPoint);
    void mHelp_Click(int Index);
    void TimerToolBar_Timer();
    void TimerVolume_Timer();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void createControls();
    // The parts of createControls, in the order they run.
    void createCaption();
    void createButtons();
    void createHovers();
    void createLogoAndTimers();
    void connectControls();
    void NormalStateLayout();
    void PlayButtonMouseMove(int Index);
    void PlayButtonMouseDown(int Index);
    void PlayButtonMouseUp(int Index);
    void ToolBarMouseMove(int Index);
    void ImageChgLstBnd_MouseMove();
    bool titleLabelEvent(QLabel* label, QEvent* event);
    bool keyPreview(QEvent* event);
    void RipWithStop();
    // The logo's timer runs while the window is shown and sleeps while it is
    // hidden or minimized; waking, it makes up the ticks that passed.
    void setLogoAwake(bool awake);

    bool firstShown_ = false;
    // The logo's frame on show (-1 none), and the idle ticks the volume
    // timer's next wake-up stands for.
    int logoFrame_ = -1;
    int idleTicksDue_ = 1;
    QElapsedTimer sinceLogoWake_;
    QVector<QPixmap> logoFrames_;
};

// True when a button going down at pos (window pixels) on the background
// arms a window drag: the title strip only.
bool BackgroundArmsDrag(QPointF pos);
