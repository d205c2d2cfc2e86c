#include "app/StartupWarmUp.h"

#include <QDBusConnection>

#include <fontconfig/fontconfig.h>

StartupWarmUp::StartupWarmUp()
    // fontconfig makes its configuration current once, atomically, whichever
    // thread asks first.
    : fonts_([] { FcInit(); })
{
}

StartupWarmUp::~StartupWarmUp()
{
    finish();
}

void StartupWarmUp::finish()
{
    if (fonts_.joinable())
        fonts_.join();
    if (sessionBus_.joinable())
        sessionBus_.join();
}

void StartupWarmUp::applicationCreated()
{
    if (fonts_.joinable())
        fonts_.join();
    // Qt makes one session bus connection per process, on its own thread,
    // and a later caller on the main thread is handed the same connection,
    // waiting only for what is left of its set-up.
    sessionBus_ = std::thread([] { QDBusConnection::sessionBus(); });
}
