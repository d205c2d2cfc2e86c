/*
 * Starts spinning shell loops as child processes for the lifetime of a CpuLoad object. It then
 * reports the CPU the loops actually took, read from /proc, against the wall time since they
 * started. ReportBesideLoad sets a loaded figure beside the quiet one through ReportFigure.
 */
#include "CpuLoad.h"

#include "BenchSupport.h"
#include "PeerPlayers.h"

#include <QFile>
#include <QThread>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <ctime>

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace {

const char* const SpinnerShell = "/bin/sh";
const char* const SpinnerLoop = "while :; do :; done";

double MonotonicSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

QString LoadAverage()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("unknown");
    return QString::fromLatin1(file.readAll().split(' ').mid(0, 3).join(' '));
}

}

CpuLoad::CpuLoad()
{
    // Spawns that fail are skipped, so there may be fewer spinners than twice the cores; command()
    // reports the real count.
    const int count = 2 * QThread::idealThreadCount();
    char* argv[] = {const_cast<char*>(SpinnerShell), const_cast<char*>("-c"), const_cast<char*>(SpinnerLoop), nullptr};
    for (int i = 0; i < count; ++i) {
        pid_t pid = 0;
        if (posix_spawn(&pid, SpinnerShell, nullptr, nullptr, argv, environ) == 0)
            spinners_.push_back(pid);
    }
    // Taken after the spawns, so the reported interval starts once the spinners are launched.
    startedAt_ = MonotonicSeconds();
}

CpuLoad::~CpuLoad()
{
    // Every spinner is killed before any is waited on, so they stop together; the waits then reap
    // them.
    for (pid_t pid : spinners_)
        kill(pid, SIGKILL);
    for (pid_t pid : spinners_)
        waitpid(pid, nullptr, 0);
}

QString CpuLoad::command() const
{
    return QStringLiteral("%1 x %2 -c '%3'").arg(spinners_.size()).arg(SpinnerShell, SpinnerLoop);
}

void CpuLoad::report() const
{
    double busy = 0;
    for (pid_t pid : spinners_)
        busy += std::max(0.0, OtherProcessCpuSeconds(pid));
    const double seconds = MonotonicSeconds() - startedAt_;
    std::printf("  load: %s, %d cores; it kept %.1f cores busy over %.1f s; load average %s\n",
                qPrintable(command()), QThread::idealThreadCount(), seconds > 0 ? busy / seconds : 0.0, seconds,
                qPrintable(LoadAverage()));
}

void ReportBesideLoad(const QString& figure, double loaded, double quiet, const QString& unit, const QString& target,
                      bool met)
{
    // A quiet figure of 0 or less counts as not measured. Loaded 0.6 s against quiet 0.4 s prints
    // a ratio of 1.50.
    const QString quietText = quiet > 0 ? QStringLiteral("quiet %1 %2, beside the load %3 x the quiet")
                                              .arg(quiet, 0, 'f', 3)
                                              .arg(unit)
                                              .arg(loaded / quiet, 0, 'f', 2)
                                        : QStringLiteral("no quiet figure in this run");
    ReportFigure(figure + " beside the load", loaded, unit, target + "; " + quietText, met);
}
