#pragma once
// SIGTERM (a logout, a service manager), SIGINT (Ctrl+C in a terminal) and
// SIGHUP (the terminal window closed, an ssh session dropped) reach the program through its event loop instead of ending it on the spot:
// the handler only writes the signal's number to a pipe, which is all a
// handler may safely do, and a QSocketNotifier on the pipe's other end emits
// requested() on the thread that made this object. The program then ends as
// its close does: jobs stopped, temporaries removed, settings saved.

#include <QObject>

class QCoreApplication;
class QSocketNotifier;

class TerminationSignals : public QObject {
    Q_OBJECT
public:
    // Installs the handlers; one object at a time. The destructor puts the
    // default handling back.
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

signals:
    void requested(int signalNumber);

private:
    void readSignal();

    QSocketNotifier* notifier_ = nullptr;
};

// The program's answer to them, for the application's lifetime: every event
// loop returns (QCoreApplication::exit), a modal tool window's too, so that
// its window and its job unwind (the job stops and removes its temporaries)
// and the main window unloads as on a close.
void EndProgramOnTerminationSignals(QCoreApplication& app);

// Whether one of the signals came since the handlers were installed. A loop
// the signal ended may have been a modal question's inside the start-up,
// before the application's own loop runs: the start-up asks this once such
// a question returns, and ends as a close does.
bool TerminationRequested();
