/*
 * Sets up the frameless, fixed-size skinned windows, with a picture ground, centred and with
 * rounded corners. WindowDrag moves a window by a surface: a press stores the pressed point, each
 * later move with the left button alone held shifts the window by the pointer's offset from it,
 * and a release stops it. HoverFlag keeps the one lit button of a row as 1 + its index, cuts hover
 * sprites from the shared sheet on entry and withdraws them on reset. Latched buttons are never
 * cut or withdrawn except by resetAll.
 */
#include "common/widgets/SkinnedWindow.h"

#include "common/skin/SkinGeometry.h"
#include "common/widgets/WindowHelpers.h"
#include "platform/controls/ImageControl.h"
#include "platform/controls/PictureClip.h"
#include "platform/ui/Twips.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QScreen>
#include <QWidget>
#include <QWindow>

void SetupSkinnedWindow(QWidget* window, const QPixmap& background, int width, int height,
                        int cornerWidth, int cornerHeight)
{
    window->setWindowFlag(Qt::FramelessWindowHint, true);
    window->setFixedSize(width, height);
    QPalette palette = window->palette();
    if (background.width() >= width && background.height() >= height) {
        palette.setBrush(QPalette::Window, background);
    } else {
        // The picture may be smaller than the window; its edge colour fills the rest.
        QPixmap ground(width, height);
        if (background.isNull()) {
            ground.fill(palette.color(QPalette::Window));
        } else {
            // The ground takes the picture's bottom right pixel colour, then the picture goes over
            // it at the top left: a 300x200 picture in a 400x250 window leaves the right 100
            // columns and the bottom 50 rows in the colour of pixel (299,199).
            ground.fill(background.toImage().pixelColor(background.width() - 1, background.height() - 1));
            QPainter(&ground).drawPixmap(0, 0, background);
        }
        palette.setBrush(QPalette::Window, ground);
    }
    window->setPalette(palette);
    window->setAutoFillBackground(true);
    CentreOnScreen(window);
    // After setFixedSize, so that the rounded region matches the window's final outer size.
    RoundForm(window, int16_t(cornerWidth), int16_t(cornerHeight));
}

void CentreOnScreen(QWidget* window)
{
    const QSize screen = ScreenSizePixels();
    // A 400x300 window on a 1920x1080 screen goes to (760, 390).
    window->move((screen.width() - window->width()) / 2, (screen.height() - window->height()) / 2);
}

void WindowDrag::arm(QPointF pos)
{
    MoveMe = true;
    MoveMeOldX = pos.x();
    MoveMeOldY = pos.y();
    // Here the compositor is asked to move the window.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        if (QWindow* handle = window_->window()->windowHandle())
            handle->startSystemMove();
    }
}

bool WindowDrag::follow(QPointF pos, Qt::MouseButtons buttons)
{
    if (!MoveMe || buttons != Qt::LeftButton)
        return false;
    // The window moves with the pointer, so the pressed point stays under it: pressed at (10,5), a
    // move reported at (13,5) shifts the window 3 pixels right.
    const QPoint offset(qRound(pos.x() - MoveMeOldX), qRound(pos.y() - MoveMeOldY));
    if (offset.isNull())
        return false;
    QWidget* top = window_->window();
    top->move(top->pos() + offset);
    return true;
}

bool WindowDrag::handle(QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        arm(static_cast<QMouseEvent*>(event)->position());
        return true;
    case QEvent::MouseMove: {
        const auto* move = static_cast<QMouseEvent*>(event);
        follow(move->position(), move->buttons());
        // Claimed whether or not the window moved.
        return true;
    }
    case QEvent::MouseButtonRelease:
        end();
        return true;
    default:
        return false;
    }
}

HoverFlag::HoverFlag(PictureClip& sheet, QVector<ImageControl*> buttons, QVector<SkinPoint> hoverSprites,
                     HoverRules rules)
    : sheet_(sheet),
      buttons_(std::move(buttons)),
      sprites_(std::move(hoverSprites)),
      restLooks_(buttons_.size()),
      hasRestLook_(buttons_.size(), false),
      latched_(buttons_.size(), false),
      rules_(rules)
{
}

void HoverFlag::setRestLook(int index, SkinPoint sprite)
{
    if (index < 0 || index >= buttons_.size())
        return;
    restLooks_[index] = sprite;
    hasRestLook_[index] = true;
}

void HoverFlag::withdraw(int index)
{
    // Callers pass an index in range.
    if (hasRestLook_[index])
        sheet_.cutImage(restLooks_[index].x, restLooks_[index].y, buttons_[index]);
    else
        buttons_[index]->clearPicture();
}

bool HoverFlag::enter(int index)
{
    if (index < 0 || index >= buttons_.size())
        return false;
    const bool same = value_ == index + 1;
    // Entering the lit button again does nothing, unless every move cuts its look again.
    if (same && lit_ && !rules_.cutOnEveryMove)
        return false;
    if (!same && lit_ && !rules_.withdrawsWholeRow)
        reset();
    value_ = uint8_t(index + 1);
    lit_ = true;
    // A latched button, or one with no hover sprite, keeps what it shows; the flag still takes its
    // number.
    if (!latched_[index] && index < sprites_.size())
        sheet_.cutImage(sprites_[index].x, sprites_[index].y, buttons_[index]);
    return true;
}

void HoverFlag::reset()
{
    if (value_ == 0 || value_ > buttons_.size())
        return;
    if (rules_.withdrawsWholeRow) {
        for (int i = 0; i < buttons_.size(); ++i)
            withdraw(i);
    } else if (!latched_[value_ - 1]) {
        withdraw(value_ - 1);
    }
    lit_ = false;
    // A kept number lets heldByAnother still see that button.
    if (!rules_.keepsNumber)
        value_ = 0;
}

void HoverFlag::resetAll()
{
    for (int i = 0; i < buttons_.size(); ++i)
        withdraw(i);
    latched_.fill(false);
    value_ = 0;
    lit_ = false;
}

void HoverFlag::latch(int index, bool on)
{
    if (index >= 0 && index < latched_.size())
        latched_[index] = on;
}

bool HoverFlag::latched(int index) const
{
    return index >= 0 && index < latched_.size() && latched_[index];
}
