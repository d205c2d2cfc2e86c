/*
 * Runs a pulseaudio child inside a temporary folder that holds its home, runtime and state paths,
 * with its socket at runtime/native. It points this process's PULSE_SERVER at that socket while
 * the object lives. start() launches the server, then polls it with pactl until it answers and its
 * null sink and loopback source are the defaults. kill() ends it, and start() may follow at the
 * same socket. The ScopedEnvironment member restores both variables it changed when the object
 * goes.
 */
#include "support/PrivateSoundServer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QStandardPaths>
#include <QThread>

PrivateSoundServer::PrivateSoundServer()
    : folder_(QDir::temp().filePath(QStringLiteral("tunemill-own-pulse.XXXXXX")))
{
    for (const char* sub : {"runtime", "home", "state"})
        QDir(folder_.path()).mkpath(QString::fromLatin1(sub));
    // The runtime folder is kept to its owner alone, as XDG_RUNTIME_DIR is expected to be.
    QFile::setPermissions(folder_.filePath(QStringLiteral("runtime")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    socket_ = folder_.filePath(QStringLiteral("runtime/native"));
    // From here on, clients in this process, the code under test included, reach this server only.
    environment_.set("PULSE_SERVER", QByteArray("unix:") + socket_.toUtf8());
    environment_.unset("TUNEMILL_AUDIO");
}

PrivateSoundServer::~PrivateSoundServer()
{
    kill();
}

QString PrivateSoundServer::Missing()
{
    for (const char* program : {"pulseaudio", "pactl"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(program)).isEmpty())
            return QStringLiteral("%1 is not installed: no sound server of the test's own").arg(program);
    return QString();
}

QProcessEnvironment PrivateSoundServer::serverEnvironment() const
{
    // Starts from the system environment and redirects every per-user path into the folder, so the
    // server reads no user's configuration and writes nowhere else; D-Bus is turned off. answers()
    // gives pactl the same environment, so pactl finds the same server.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QString home = folder_.filePath(QStringLiteral("home"));
    const QString runtime = folder_.filePath(QStringLiteral("runtime"));
    const QString state = folder_.filePath(QStringLiteral("state"));
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    environment.insert(QStringLiteral("XDG_STATE_HOME"), state);
    environment.insert(QStringLiteral("PULSE_RUNTIME_PATH"), runtime);
    environment.insert(QStringLiteral("PULSE_STATE_PATH"), state);
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("disabled:"));
    environment.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:") + socket_);
    return environment;
}

bool PrivateSoundServer::start()
{
    // Any running server is killed first, so start() also serves as a restart.
    kill();
    server_ = std::make_unique<QProcess>();
    server_->setProcessEnvironment(serverEnvironment());
    server_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    server_->setStandardOutputFile(QProcess::nullDevice());
    // Not daemonized: the test's own child, ended by its own pid.
    server_->start(QStringLiteral("pulseaudio"),
                   {QStringLiteral("--daemonize=no"), QStringLiteral("--system=no"),
                    QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--use-pid-file=no"),
                    QStringLiteral("--log-target=file:") + folder_.filePath(QStringLiteral("pulse.log")),
                    QStringLiteral("-n"),
                    QStringLiteral("--load=module-native-protocol-unix socket=%1 auth-anonymous=1").arg(socket_),
                    QStringLiteral("--load=module-null-sink sink_name=tunemill_null rate=44100 channels=2"),
                    QStringLiteral("--load=module-remap-source source_name=tunemill_loopback "
                                   "master=tunemill_null.monitor"),
                    QStringLiteral("--load=module-always-sink")});
    // There are two limits: 10 s for the process to start, then up to 15 s of pactl polls at 50 ms
    // steps. A server that exits during the polls fails at once rather than after the wait.
    if (!server_->waitForStarted(10000))
        return false;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 15000) {
        if (server_->state() != QProcess::Running)
            return false;
        if (answers())
            return true;
        QThread::msleep(50);
    }
    return false;
}

bool PrivateSoundServer::answers() const
{
    const auto pactl = [this](const QStringList& arguments) {
        QProcess process;
        process.setProcessEnvironment(serverEnvironment());
        process.start(QStringLiteral("pactl"), arguments);
        return process.waitForFinished(5000) && process.exitStatus() == QProcess::NormalExit
               && process.exitCode() == 0;
    };
    // Each pactl call must finish within 5 s with exit code 0, and the chain stops at the first
    // failure. So true means the server answered and both defaults are set.
    return pactl({QStringLiteral("info")})
           && pactl({QStringLiteral("set-default-sink"), QStringLiteral("tunemill_null")})
           && pactl({QStringLiteral("set-default-source"), QStringLiteral("tunemill_loopback")});
}

void PrivateSoundServer::kill()
{
    if (!server_)
        return;
    if (server_->state() != QProcess::NotRunning) {
        server_->kill();
        // The process is waited for before reset, so it has ended before its QProcess is freed or
        // a new server starts.
        server_->waitForFinished(10000);
    }
    server_.reset();
}
