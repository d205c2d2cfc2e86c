/*
 * Runs the window's start-up; a false Form_Load or a pending termination returns 0 without
 * entering the loop.
 */
#include "app/MainWindowRun.h"

#include "app/frmMain.h"
#include "platform/ui/TerminationSignals.h"

#include <QCoreApplication>

int RunMainWindow(QCoreApplication& app)
{
    frmMain window;
    if (!window.Form_Load() || TerminationRequested())
        return 0;
    return app.exec();
}
