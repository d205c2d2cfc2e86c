/*
 * Runs this test binary again with a gtest filter for one test, reads its output until the awaited
 * line shows, signals it and collects how it ended. LineWhenReached is the child's side, printing
 * that line once its condition holds.
 */
#include "support/SignalledChild.h"

#include <QCoreApplication>
#include <QTest>

#include <csignal>
#include <cstdio>

namespace {

constexpr int kWaitMs = 120000;

}

SignalledChild RunTestAndSignal(const QString& test, const QStringList& variables, const QByteArray& line,
                                int signalNumber)
{
    SignalledChild run;
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString& variable : variables)
        environment.insert(variable.section('=', 0, 0), variable.section('=', 1));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=" + test});
    if (!child.waitForStarted(30000))
        return run;
    QTest::qWaitFor(
        [&] {
            run.said += child.readAllStandardOutput();
            return run.said.contains(line) || child.state() == QProcess::NotRunning;
        },
        kWaitMs);
    // The signal goes only to a child that is still running after printing the line. A child that
    // ended, or never printed it, leaves reached false.
    run.reached = run.said.contains(line) && child.state() == QProcess::Running;
    if (run.reached)
        ::kill(pid_t(child.processId()), signalNumber);
    run.ended = child.waitForFinished(kWaitMs);
    // A child that outlives the wait is killed and reaped, so no process is left behind.
    if (!run.ended) {
        child.kill();
        child.waitForFinished();
    }
    run.said += child.readAllStandardOutput();
    run.exitStatus = child.exitStatus();
    run.exitCode = child.exitCode();
    return run;
}

LineWhenReached::LineWhenReached(const char* line, std::function<bool()> reached)
{
    QObject::connect(&timer_, &QTimer::timeout, [this, line, reached = std::move(reached)] {
        if (!reached())
            return;
        timer_.stop();
        // Flushed at once, because stdout into a pipe is buffered and the parent is polling for
        // this line.
        std::printf("%s\n", line);
        std::fflush(stdout);
    });
    timer_.start(20);
}
