#include "platform/ui/WindowPlace.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

void CentreOver(QWidget* window, const QWidget* over)
{
    window->adjustSize();
    const QWidget* top = over ? over->window() : nullptr;
    const QScreen* screen = top && top->screen() ? top->screen() : QGuiApplication::primaryScreen();
    const QPoint centre = top ? top->frameGeometry().center()
                              : screen ? screen->availableGeometry().center() : QPoint(0, 0);
    QPoint at(centre.x() - window->width() / 2, centre.y() - window->height() / 2);
    if (screen) {
        const QRect room = screen->availableGeometry();
        at.setX(std::clamp(at.x(), room.left(), std::max(room.left(), room.right() - window->width())));
        at.setY(std::clamp(at.y(), room.top(), std::max(room.top(), room.bottom() - window->height())));
    }
    window->move(at);
}
