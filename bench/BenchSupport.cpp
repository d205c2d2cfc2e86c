/*
 * Helpers shared by the benchmarks: a private Xvfb started on demand and ended at exit, CPU and
 * memory readings from the kernel, report lines, and the median. The Xvfb QProcess lives in a
 * file-local pointer that EnsureXDisplay sets and the atexit handler clears.
 */
#include "BenchSupport.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include <sys/resource.h>

namespace {

QProcess* privateServer = nullptr;

void endPrivateServer()
{
    if (!privateServer)
        return;
    // Ends the server through the same SIGTERM-then-kill path used for the other started programs.
    EndProgram(*privateServer);
    delete privateServer;
    privateServer = nullptr;
}

}

bool EnsureXDisplay()
{
    if (!qEnvironmentVariableIsEmpty("DISPLAY"))
        return true;
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty())
        return false;
    // -displayfd: the server picks a free display and writes its number.
    privateServer = new QProcess;
    // With -displayfd 1, Xvfb writes the display number it chose to its standard output, which is
    // read below.
    privateServer->start(xvfb, {"-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"});
    if (!privateServer->waitForStarted(5000) || !privateServer->waitForReadyRead(10000)) {
        delete privateServer;
        privateServer = nullptr;
        return false;
    }
    // A line such as "99\n" becomes DISPLAY=":99".
    const QByteArray number = privateServer->readLine().trimmed();
    qputenv("DISPLAY", ":" + number);
    // Registered only after a successful start, so the handler has a server to end.
    std::atexit(endPrivateServer);
    return true;
}

double ProcessCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double ThreadCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

void ReportFigure(const QString& figure, double value, const QString& unit, const QString& target, bool met)
{
    // Flushed so the line appears in order with the benchmark library's own output.
    std::printf("  %-44s %10.3f %-8s target %s  [%s]\n", qPrintable(figure), value, qPrintable(unit),
                qPrintable(target), met ? "met" : "MISSED");
    std::fflush(stdout);
}

void UseProgramFolder(const QString& path)
{
    qputenv("TUNEMILL_HOME", path.toUtf8());
    qputenv("XDG_RUNTIME_DIR", path.toUtf8());
}

double ProcessStatusMegabytes(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(line.indexOf(':') + 1).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

void EndProgram(QProcess& program)
{
    program.terminate();
    if (!program.waitForFinished(5000))
        program.kill();
    // Gives a killed program up to a second more to finish.
    program.waitForFinished(1000);
}

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    // Sorting a copy leaves the caller's values as they were. For example, {4, 1, 3, 2} sorts to
    // 1, 2, 3, 4 and gives (2 + 3) / 2 = 2.5.
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}
