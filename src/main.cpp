#include <QApplication>
#include <QWidget>

#include "common/AppGlobals.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(AppTitle + AppVersion);
    window.resize(393, 385);
    window.show();
    return app.exec();
}
