#include <QApplication>

#include "app/MainShell.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    MainShell window;
    window.SetupSet();
    window.SetMouseIcon();
    window.show();
    return app.exec();
}
