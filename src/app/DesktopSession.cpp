/*
 * Holds what the start-up needs before and as the display opens. NoDesktopText words a start
 * without a graphical desktop, and MissingDisplayReason checks the environment and arguments
 * before Qt tries to open a display. While a DisplayFailureExit lives, Qt's fatal message becomes
 * that text and exit status 1. The name the desktop groups the windows under is set for the
 * application and its desktop file.
 */
#include "app/DesktopSession.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>

const QString DesktopEntryName = QStringLiteral("tunemill");

namespace {

// The handler found when the latest DisplayFailureExit was made; ExitOnFatal passes other messages
// on to it, and the destructor puts it back and clears it.
QtMessageHandler previousHandler = nullptr;

void ExitOnFatal(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // Messages that are not fatal keep their usual path; with no earlier handler they are printed
    // as plain lines on the standard error.
    if (type != QtFatalMsg) {
        if (previousHandler)
            previousHandler(type, context, message);
        else
            std::fprintf(stderr, "%s\n", qPrintable(message));
        return;
    }
    const QString text = NoDesktopText(QStringLiteral("no display could be opened"));
    std::fprintf(stderr, "%s\n", qPrintable(text));
    // std::_Exit runs no exit handlers and flushes no streams, so the text is flushed first or it
    // could be lost.
    std::fflush(stderr);
    // Inside the application object's constructor: nothing is left to tidy.
    std::_Exit(1);
}

}

QString NoDesktopText(const QString& reason)
{
    return QStringLiteral("Tunemill needs a graphical desktop (X11 or Wayland) and cannot start: %1.\n"
                          "Start it from a desktop session, or set DISPLAY (X11) or WAYLAND_DISPLAY "
                          "(Wayland) to a running display.")
        .arg(reason);
}

QString MissingDisplayReason(int argc, char** argv)
{
    // Any one of the three set to a non-empty value, or any -platform or --platform argument,
    // returns the empty string and leaves the choice to Qt; only when none of them is present is a
    // reason given.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        if (!qEnvironmentVariableIsEmpty(name))
            return QString();
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
            return QString();
    return QStringLiteral("neither DISPLAY nor WAYLAND_DISPLAY is set");
}

DisplayFailureExit::DisplayFailureExit()
{
    previousHandler = qInstallMessageHandler(ExitOnFatal);
}

DisplayFailureExit::~DisplayFailureExit()
{
    qInstallMessageHandler(previousHandler);
    previousHandler = nullptr;
}

void NameApplicationForDesktop()
{
    QGuiApplication::setApplicationName(DesktopEntryName);
    QGuiApplication::setDesktopFileName(DesktopEntryName);
}
