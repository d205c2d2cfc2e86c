/*
 * Simulates dropping local files on a widget: LocalFiles wraps paths as URL mime data, which
 * DragAndDrop delivers as an enter event and then a drop event.
 */
#include "ShellFixture.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>
#include <QUrl>

void DragAndDrop(QWidget* target, QMimeData* data)
{
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    // DragAndDrop deletes the data itself, so each call needs a fresh LocalFiles result.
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
