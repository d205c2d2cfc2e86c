#include <QApplication>

#include "app/frmMain.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    frmMain window;
    if (!window.Form_Load())
        return 0;
    return app.exec();
}
