#pragma once

#include <QPointer>
#include <QTimer>
// A main-window shell whose player and tool windows are stand-ins that write
// what happened into a log, so that tests can check the order of the Stop
// action and the window that opened.

#include "app/MainShell.h"
#include "support/MouseInput.h"

#include <QMimeData>
#include <QMouseEvent>
#include <QApplication>
#include <QLabel>
#include <QStringList>
#include <QTimer>

class LoggingShell : public MainShell {
public:
    QStringList log;

    void ImagePlayButton_Click(int Index) override { log << QStringLiteral("click %1").arg(Index); }
    void StartFilePlay() override { log << QStringLiteral("start"); }
    void PauseFilePlay() override { log << QStringLiteral("pause"); }
    void DeleteKeyUp() override { log << QStringLiteral("delete"); }
    void OpenWindow(ToolWindow window) override { log << QString::fromLatin1(ToolWindowName(window)); }
};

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
