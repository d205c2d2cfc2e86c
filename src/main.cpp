#include <QApplication>

#include "app/DisplayConnection.h"
#include "app/frmMain.h"

int main(int argc, char* argv[])
{
    PrepareDisplayConnection();
    QApplication app(argc, argv);
    frmMain window;
    if (!window.Form_Load())
        return 0;
    return app.exec();
}
