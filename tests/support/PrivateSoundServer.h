#pragma once
// A sound server of one test's own: PulseAudio with the null sink
// tunemill_null and the loopback source tunemill_loopback (a remap of the
// sink's monitor), as scripts/pulse-null.sh starts the test command's, in a
// temporary runtime folder. The test can kill it (as a crash or a restart
// does) and start it again at the same socket. While the object lives the
// test's process talks to this server alone (PULSE_SERVER); the test
// command's server is never touched.

#include "support/ScopedEnvironment.h"

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <memory>

class PrivateSoundServer {
public:
    PrivateSoundServer();
    ~PrivateSoundServer();
    PrivateSoundServer(const PrivateSoundServer&) = delete;
    PrivateSoundServer& operator=(const PrivateSoundServer&) = delete;

    // Empty when PulseAudio and pactl are installed; else why the test skips.
    static QString Missing();

    // Starts the server and waits (up to 15 s) until it answers with its
    // sink and source in place; false when it did not.
    bool start();
    // Kills the server outright and waits until it has gone.
    void kill();

private:
    bool answers() const;
    QProcessEnvironment serverEnvironment() const;

    QTemporaryDir folder_;
    QString socket_;
    ScopedEnvironment environment_;
    std::unique_ptr<QProcess> server_;
};
