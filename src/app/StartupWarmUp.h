#pragma once
// Loading that the start-up would otherwise wait for on the main thread,
// begun on helper threads while the main thread builds the application
// object and the main window. Each piece is what the libraries do anyway at
// their first use, with the same settings, only sooner: the font
// configuration (the first label of the main window needs it) and the
// connection to the session bus (the accessibility bridge opens it at the
// window's first text). Nothing is loaded that a start-up would not load.

#include <thread>

class StartupWarmUp {
public:
    // Begins loading the font configuration.
    StartupWarmUp();
    // Waits for whatever has not finished yet; also done by finish(), which
    // the start-up calls while the application object still exists.
    ~StartupWarmUp();
    StartupWarmUp(const StartupWarmUp&) = delete;
    StartupWarmUp& operator=(const StartupWarmUp&) = delete;

    // Once the application object exists: waits for the font configuration,
    // so that Qt's font database finds it loaded rather than loading a
    // second copy beside it, and begins connecting to the session bus.
    void applicationCreated();
    void finish();

private:
    std::thread fonts_;
    std::thread sessionBus_;
};
