#pragma once
// The pattern every skinned window follows (the main window, the converter,
// the ripper, the burner): no title bar, a background picture that shows all
// plain looks, rounded corners, centred on the screen; image buttons whose
// hover looks are cut from the window's own sprite sheet and withdrawn again;
// a title label that drags the window.

#include "platform/ui/WindowPlace.h"

#include <QPixmap>
#include <QPointF>
#include <QVector>

#include <cstdint>

class ImageControl;
class QEvent;
class PictureClip;
class QWidget;
struct SkinPoint;

// Makes window a fixed-size frameless window of width x height pixels with
// background at its top left corner, centres it on the screen and rounds its
// corners. The icon is the application's (the main window's, set once).
void SetupSkinnedWindow(QWidget* window, const QPixmap& background, int width, int height,
                        int cornerWidth, int cornerHeight);
// Centres window on its screen (the primary one when it has none yet).
void CentreOnScreen(QWidget* window);

// Dragging a window by a surface of it (its background or a title label).
// The grabbed point stays under the pointer. Where the platform allows no
// client-side moves (Wayland) the compositor is asked to move the window.
class WindowDrag {
public:
    explicit WindowDrag(QWidget* window) : window_(window) {}

    // A button went down on a drag surface; pos in that surface's pixels.
    void arm(QPointF pos);
    // A pointer move reported to the surface that was pressed: with the left
    // button alone held, moves the window. True when it moved.
    bool follow(QPointF pos, Qt::MouseButtons buttons);
    void end() { MoveMe = false; }
    // Feeds a mouse event of a drag surface (press arms, move follows,
    // release ends). True when the event was one of the three.
    bool handle(QEvent* event);

    bool MoveMe = false;
    double MoveMeOldX = 0;
    double MoveMeOldY = 0;

private:
    QWidget* window_;
};

// Where a row's looks come and go otherwise than HoverFlag says.
struct HoverRules {
    // Every move over the lit button cuts its look again, not only the first.
    bool cutOnEveryMove = false;
    // Withdrawing keeps the number, so that every later withdrawal treats
    // that button again (harmless: it shows its rest look already).
    bool keepsNumber = false;
    // Entering a button leaves the one lit before as it is; withdrawing
    // empties the whole row.
    bool withdrawsWholeRow = false;
};

// One hover flag over a row of image buttons: 0 when none is lit, else 1 + the
// index of the lit one. Entering a button that is not lit withdraws the one
// lit before and cuts the newcomer's hover sprite; withdrawing empties the
// button again, or cuts back its rest look where that look is not part of
// the background. A latched button (a Play or Pause that stays pressed while
// it applies) keeps whatever it shows: the flag still follows the pointer
// over it, but neither cuts nor withdraws it. A row whose looks an animation
// draws passes no sprites: the flag then only keeps the number and empties
// the buttons.
class HoverFlag {
public:
    HoverFlag(PictureClip& sheet, QVector<ImageControl*> buttons, QVector<SkinPoint> hoverSprites,
              HoverRules rules = {});

    // The look button index goes back to when its hover ends.
    void setRestLook(int index, SkinPoint sprite);

    // True when another button of the row holds the flag: a window that
    // shows one hover look at a time withdraws all of them first.
    bool heldByAnother(int index) const { return value_ != 0 && value_ != index + 1; }
    // True when the button was not lit yet and now is (or, cutting on every
    // move, whenever its look was cut).
    bool enter(int index);
    // Withdraws the lit button, if any and unless latched, and clears the flag.
    void reset();
    // Withdraws every button of the row, latched ones too, and drops the latches.
    void resetAll();
    void latch(int index, bool on);
    bool latched(int index) const;
    uint8_t value() const { return value_; }

private:
    void withdraw(int index);

    PictureClip& sheet_;
    QVector<ImageControl*> buttons_;
    QVector<SkinPoint> sprites_;
    QVector<SkinPoint> restLooks_;
    QVector<bool> hasRestLook_;
    QVector<bool> latched_;
    HoverRules rules_;
    uint8_t value_ = 0;
    // Whether the flagged button shows its hover look (a kept number may
    // stand for a button that does not).
    bool lit_ = false;
};
