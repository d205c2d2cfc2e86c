// The start without a graphical desktop ends with plain words and status 1,
// never with Qt's abort; and the desktop entry names the windows' class.

#include "app/DesktopSession.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <QSettings>

namespace {

// Both defaults already fail the test's expectations (status -1, CrashExit), so a run that times
// out, and returns this unchanged, cannot pass.
struct Start {
    int status = -1;
    QProcess::ExitStatus exit = QProcess::CrashExit;
    QString errors;
};

// Runs the program with the display variables removed and then those given.
Start RunProgram(const QStringList& variables)
{
    // The three display variables are removed from the inherited environment before the given ones
    // go in; otherwise the child would use the test runner's own desktop and start normally.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    // Each entry splits at its first '=': "DISPLAY=:4711" gives the name DISPLAY and the value
    // ":4711".
    for (const QString& variable : variables)
        environment.insert(variable.section('=', 0, 0), variable.section('=', 1));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.setWorkingDirectory(qEnvironmentVariable("TUNEMILL_HOME"));
    program.start(QStringLiteral(TUNEMILL_EXECUTABLE), {});
    Start start;
    // After 30 seconds the child is killed and reaped, so no process outlives the test, and the
    // defaults are returned.
    if (!program.waitForFinished(30000)) {
        program.kill();
        program.waitForFinished();
        return start;
    }
    start.status = program.exitCode();
    start.exit = program.exitStatus();
    start.errors = QString::fromLocal8Bit(program.readAllStandardError());
    return start;
}

// A display number no X server answers on.
QString DeadDisplay()
{
    // Starts at 4711 and steps past every number whose X socket file exists: if X4711 is there, it
    // tries X4712, and so on.
    int n = 4711;
    while (QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)))
        ++n;
    return QStringLiteral(":%1").arg(n);
}

}

TEST(DesktopSessionTest, WithoutADisplayTheProgramSaysItNeedsADesktopAndEndsWithStatusOne)
{
    const struct {
        const char* what;
        QStringList variables;
    } cases[] = {
        {"no display named", {}},
        {"a display nobody answers on", {"DISPLAY=" + DeadDisplay()}},
    };
    for (const auto& c : cases) {
        const Start start = RunProgram(c.variables);
        // NormalExit tells a returned status 1 apart from a crash or abort, which QProcess reports
        // as CrashExit.
        EXPECT_EQ(start.exit, QProcess::NormalExit) << c.what;
        EXPECT_EQ(start.status, 1) << c.what;
        EXPECT_TRUE(start.errors.contains("Tunemill needs a graphical desktop (X11 or Wayland)")) << c.what << ": "
                                                                                                << start.errors.toStdString();
        EXPECT_FALSE(start.errors.contains("Reinstalling")) << c.what;
    }
    // Nothing was written into the program folder.
    EXPECT_TRUE(QDir(qEnvironmentVariable("TUNEMILL_HOME")).isEmpty());
}

TEST(DesktopSessionTest, TheDesktopEntryNamesTheWindowsClassAndIcon)
{
    // The application name and desktop file name are saved before NameApplicationForDesktop
    // changes them, and restored at the end; EXPECT failures do not return early, so the restore
    // always runs.
    const QString name = QGuiApplication::applicationName();
    const QString desktopFile = QGuiApplication::desktopFileName();
    NameApplicationForDesktop();
    QSettings entry(QStringLiteral(TUNEMILL_DESKTOP_ENTRY), QSettings::IniFormat);
    entry.beginGroup("Desktop Entry");
    // completeBaseName drops only the last suffix, so "a.b.desktop" must match a desktop file name
    // of "a.b".
    EXPECT_EQ(QFileInfo(QStringLiteral(TUNEMILL_DESKTOP_ENTRY)).completeBaseName(), QGuiApplication::desktopFileName());
    EXPECT_EQ(entry.value("StartupWMClass").toString(), QGuiApplication::applicationName());
    EXPECT_EQ(entry.value("Icon").toString(), DesktopEntryName);
    EXPECT_EQ(entry.value("Exec").toString(), DesktopEntryName);
    QGuiApplication::setApplicationName(name);
    QGuiApplication::setDesktopFileName(desktopFile);
}
