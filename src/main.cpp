#include <QApplication>

#include "app/DisplayConnection.h"
#include "app/StartupWarmUp.h"
#include "app/frmMain.h"

int main(int argc, char* argv[])
{
    StartupWarmUp warmUp;
    PrepareDisplayConnection();
    QApplication app(argc, argv);
    warmUp.applicationCreated();
    frmMain window;
    const bool loaded = window.Form_Load();
    warmUp.finish();
    return loaded ? app.exec() : 0;
}
