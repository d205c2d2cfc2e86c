/*
 * Starts one dbus-daemon on the first call and caches its address in file-local state. Later calls
 * return that cache, which is empty after a failure, whatever environment they pass.
 */
#include "PrivateSessionBus.h"

#include "BenchSupport.h"

#include <QProcess>
#include <QStandardPaths>

#include <cstdlib>

namespace {

QProcess* busDaemon = nullptr;
QString address;

void endBusDaemon()
{
    if (!busDaemon)
        return;
    EndProgram(*busDaemon);
    delete busDaemon;
    busDaemon = nullptr;
}

}

QString PrivateSessionBusAddress(const QProcessEnvironment& environment)
{
    static bool tried = false;
    if (tried)
        return address;
    tried = true;
    const QString program = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    if (program.isEmpty())
        return address;
    busDaemon = new QProcess;
    busDaemon->setProcessEnvironment(environment);
    // --print-address=1 makes the daemon write its address to standard output, which is read
    // below.
    busDaemon->start(program, {"--session", "--nofork", "--nopidfile", "--print-address=1"});
    if (!busDaemon->waitForStarted(5000) || !busDaemon->waitForReadyRead(10000)) {
        delete busDaemon;
        busDaemon = nullptr;
        return address;
    }
    address = QString::fromUtf8(busDaemon->readLine().trimmed());
    // Registered only once the daemon has started and answered.
    std::atexit(endBusDaemon);
    return address;
}
