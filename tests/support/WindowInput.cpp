/*
 * Delivers synthetic key and drag-and-drop events straight to a widget through
 * QApplication::sendEvent, and arms a polling timer that closes whatever pop-up or modal window
 * shows next. CloseNextPopup keeps its timer in the Opened record, so arming again replaces the
 * earlier watcher, and the record's destructor removes a watcher that never fired.
 */
#include "support/WindowInput.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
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
    // A watcher still pending from an earlier call goes first, so only one timer ever writes into
    // opened.
    delete opened.watcher.data();
    opened.watcher = timer;
    QObject::connect(timer, &QTimer::timeout, timer, [timer, &opened] {
        QWidget* shown = QApplication::activePopupWidget();
        if (!shown)
            shown = QApplication::activeModalWidget();
        // Nothing open yet: the timer fires again 5 ms later.
        if (!shown)
            return;
        opened.name = shown->objectName();
        opened.topLeft = shown->pos();
        shown->close();
        // deleteLater and not delete, since the timer is still inside its own timeout.
        timer->deleteLater();
    });
    timer->start();
}

void DragAndDrop(QWidget* target, QMimeData* data)
{
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    delete data;
}

QMimeData* LocalFiles(const QStringList& paths)
{
    auto* data = new QMimeData;
    QList<QUrl> urls;
    for (const QString& p : paths)
        urls << QUrl::fromLocalFile(p);
    data->setUrls(urls);
    return data;
}
