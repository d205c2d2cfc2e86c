#pragma once
// A test that ends a process with a signal where a user's would come: this
// test program started again to run one of its tests (the child, which a
// variable tells it is one), sent the signal once the child printed the line
// that says it is there, and waited for.

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>

struct SignalledChild {
    QByteArray said;  // all the child printed
    bool reached = false;  // it printed the line and was sent the signal
    bool ended = false;    // it ended within the wait after that
    QProcess::ExitStatus exitStatus = QProcess::CrashExit;
    int exitCode = -1;
};

// Runs the test named (Suite.Name) with variables ("NAME=value") added to
// the environment, and sends it signalNumber after it printed line.
SignalledChild RunTestAndSignal(const QString& test, const QStringList& variables, const QByteArray& line,
                                int signalNumber);

// In the child: prints line, once, as soon as reached() holds while the event
// loop runs.
class LineWhenReached {
public:
    LineWhenReached(const char* line, std::function<bool()> reached);

private:
    QTimer timer_;
};
