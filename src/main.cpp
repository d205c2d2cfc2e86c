#include <QApplication>

#include "app/DesktopSession.h"
#include "app/DisplayConnection.h"
#include "app/MainWindowRun.h"
#include "common/records/EarlierProgramFiles.h"
#include "common/widgets/SkinStyle.h"
#include "platform/ui/TerminationSignals.h"
#include "platform/ui/WavFormatDialog.h"

#include <csignal>
#include <cstdio>
#include <optional>

int main(int argc, char* argv[])
{
    // A peer that closes its end (an album server, the update server) must
    // fail that one exchange, not end the program.
    std::signal(SIGPIPE, SIG_IGN);
    const QString noDisplay = MissingDisplayReason(argc, argv);
    if (!noDisplay.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(NoDesktopText(noDisplay)));
        return 1;
    }
    PrepareDisplayConnection();
    NameApplicationForDesktop();
    std::optional<DisplayFailureExit> displayFailure(std::in_place);
    QApplication app(argc, argv);
    displayFailure.reset();
    // Before the first window, which would otherwise be polished twice.
    UseSkinStyle();
    InstallWavFormatDialog();
    AdoptEarlierProgramFiles(QCoreApplication::applicationDirPath());
    // A logout's SIGTERM, a Ctrl+C or a hang-up ends the program as closing
    // it does: every event loop returns (a tool window's too, whose jobs then
    // stop and remove their temporaries), and the main window unloads.
    EndProgramOnTerminationSignals(app);
    return RunMainWindow(app);
}
