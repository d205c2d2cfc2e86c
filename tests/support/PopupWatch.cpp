/*
 * Delivers keys synchronously with sendEvent, and arms a 5 ms polling timer that closes the first
 * active pop-up or modal window and records it.
 */
#include "support/PopupWatch.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

void SendKey(QWidget* widget, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers)
{
    QKeyEvent event(type, key, modifiers);
    QApplication::sendEvent(widget, &event);
}

void CloseNextPopup(Opened& opened)
{
    auto* timer = new QTimer;
    timer->setInterval(5);
    // Arming again drops the earlier watcher, so only one timer writes into opened.
    delete opened.watcher.data();
    opened.watcher = timer;
    QObject::connect(timer, &QTimer::timeout, timer, [timer, &opened] {
        QWidget* shown = QApplication::activePopupWidget();
        if (!shown)
            shown = QApplication::activeModalWidget();
        if (!shown)
            return;
        opened.name = shown->objectName();
        opened.topLeft = shown->pos();
        shown->close();
        timer->deleteLater();
    });
    timer->start();
}
