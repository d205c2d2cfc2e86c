#include "platform/ui/WindowPlace.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace {

// Room for a title bar and borders that the window manager adds.
constexpr QSize FrameRoom(16, 40);

const QScreen* ScreenOf(const QWidget* top)
{
    return top && top->screen() ? top->screen() : QGuiApplication::primaryScreen();
}

// The frame the window manager puts around window: known to some platforms
// as soon as the native window exists, else taken as FrameRoom.
QMargins FrameOf(QWidget* window)
{
    if (window->windowFlags() & Qt::FramelessWindowHint)
        return {};
    window->winId();
    const QMargins known = window->windowHandle() ? window->windowHandle()->frameMargins() : QMargins();
    if (!known.isNull())
        return known;
    const int side = FrameRoom.width() / 2;
    return {side, FrameRoom.height() - side, side, side};
}

// Centres window's frame on centre, the whole frame kept on the screen.
void PlaceCentred(QWidget* window, const QWidget* top, const QScreen* screen)
{
    const QPoint centre = top ? top->frameGeometry().center()
                              : screen ? screen->availableGeometry().center() : QPoint(0, 0);
    const QMargins frame = FrameOf(window);
    const QSize outer = window->size().grownBy(frame);
    QPoint at(centre.x() - (outer.width() - 1) / 2, centre.y() - (outer.height() - 1) / 2);
    if (screen) {
        const QRect room = screen->availableGeometry();
        at.setX(std::clamp(at.x(), room.left(), std::max(room.left(), room.right() + 1 - outer.width())));
        at.setY(std::clamp(at.y(), room.top(), std::max(room.top(), room.bottom() + 1 - outer.height())));
    }
    // A window's position is that of its frame.
    window->move(at);
}

}

void CentreOver(QWidget* window, const QWidget* over)
{
    // For a top-level window this is its layout's size, at most two thirds
    // of the screen each way.
    window->adjustSize();
    const QWidget* top = over ? over->window() : nullptr;
    PlaceCentred(window, top, ScreenOf(top));
}

void CentreOver(QWidget* window, const QWidget* over, const QSize& wanted)
{
    const QWidget* top = over ? over->window() : nullptr;
    const QScreen* screen = ScreenOf(top);
    window->resize(screen ? SizeOnScreen(wanted, screen->availableGeometry().size()) : wanted);
    PlaceCentred(window, top, screen);
}

QSize SizeOnScreen(const QSize& wanted, const QSize& available)
{
    return wanted.boundedTo((available - FrameRoom).expandedTo(QSize(1, 1)));
}
