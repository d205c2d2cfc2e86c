#pragma once
// The recorder's set-up dialog is modal: a test that starts a recording
// through the main window answers it with OK as soon as it shows.

#include "player/frmRecord.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>

inline void OkInRecorderSetupSoon()
{
    QTimer::singleShot(10, [] {
        if (auto* setup = qobject_cast<frmRecord*>(QApplication::activeModalWidget()))
            setup->OKButton->click();
        else
            OkInRecorderSetupSoon();
    });
}
