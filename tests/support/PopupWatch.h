#pragma once
// Pop-up menus and modal windows in tests: a watcher closes the next one to
// show and records which it was; keys sent straight to a widget.

#include <QEvent>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QTimer>

class QWidget;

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

void SendKey(QWidget* widget, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers);
