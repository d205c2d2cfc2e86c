#pragma once
// What the program needs of the desktop before and as its windows open: a
// display to open them on, and the name under which the desktop knows it.

#include <QString>

// The plain words for a start without a graphical desktop, given why.
QString NoDesktopText(const QString& reason);

// Why no display could be opened, before Qt tries: "" when the environment
// or a -platform argument names a display or a Qt platform (Qt then decides),
// else the reason for NoDesktopText.
QString MissingDisplayReason(int argc, char** argv);

// While one lives, a fatal message from Qt (its platform plugin could not
// open the display; Qt would abort and advise a reinstall) prints
// NoDesktopText on the standard error and ends the process with status 1.
// Other messages go on to the handler that was there before.
class DisplayFailureExit {
public:
    DisplayFailureExit();
    ~DisplayFailureExit();
    DisplayFailureExit(const DisplayFailureExit&) = delete;
    DisplayFailureExit& operator=(const DisplayFailureExit&) = delete;
};

// The name the desktop groups the windows under: the desktop entry
// tunemill.desktop, its icon, and the window class (X11) or application id
// (Wayland) of every window.
extern const QString DesktopEntryName;
// Gives the application that name; before the first window is created.
void NameApplicationForDesktop();
