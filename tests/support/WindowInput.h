#pragma once
// Keys, drops and pop-up menus sent to real widgets offscreen, as the window
// system would deliver them.

#include <QEvent>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>

class QMimeData;
class QWidget;

void SendKey(QWidget* widget, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers);
// Drags data over target and drops it there; the data is deleted afterwards.
void DragAndDrop(QWidget* target, QMimeData* data);
// Mime data of a list of local files.
QMimeData* LocalFiles(const QStringList& paths);

// The next pop-up menu or modal window that opens, closed as soon as it shows.
// The watcher armed for it goes when it goes, so a watcher that saw nothing
// open never writes into a record that no longer exists.
struct Opened {
    QString name;     // object name
    QPoint topLeft;   // global position
    QPointer<QTimer> watcher;
    ~Opened() { delete watcher.data(); }
};
// Arms a watcher that closes the first pop-up menu or modal window to show
// and records it into opened.
void CloseNextPopup(Opened& opened);
