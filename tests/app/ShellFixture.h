#pragma once
// A main-window shell whose player and tool windows are stand-ins that write
// what happened into a log, so that tests can check the order of the Stop
// action and the window that opened.

#include "app/MainShell.h"
#include "support/MouseInput.h"
#include "support/WindowInput.h"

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
