#include <QApplication>

#include "app/DisplayConnection.h"
#include "app/frmMain.h"

#include <csignal>

int main(int argc, char* argv[])
{
    // A peer that closes its end (an album server, the update server) must
    // fail that one exchange, not end the program.
    std::signal(SIGPIPE, SIG_IGN);
    PrepareDisplayConnection();
    QApplication app(argc, argv);
    frmMain window;
    if (!window.Form_Load())
        return 0;
    return app.exec();
}
