/*
 * Lets SIGTERM, SIGINT and SIGHUP reach the event loop: the handler writes the signal number as
 * one byte into a socket pair and sets a flag, and a QSocketNotifier on the other end emits
 * requested() for each byte read. EndProgramOnTerminationSignals ties requested() to
 * QCoreApplication::exit(0), and TerminationRequested() reads the flag for code that runs before
 * the loop does.
 */
#include "platform/ui/TerminationSignals.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <utility>

namespace {

// [0] written by the handler, [1] read by the notifier.
int signalPipe[2] = {-1, -1};
// SIGHUP: the terminal or the ssh session the program was started from
// went away, which must not lose a recording either.
constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

// Set before the write, so the flag holds even when the write fails or no loop is running yet.
volatile std::sig_atomic_t requestedBefore = 0;

void WriteSignal(int number)
{
    requestedBefore = 1;
    // write may change errno, and the interrupted code may be reading it, so errno is put back.
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(number);
    (void)!::write(signalPipe[0], &byte, 1);
    errno = saved;
}

}

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent)
{
    // Non-blocking, so a full buffer drops the byte rather than hanging the handler; when
    // socketpair fails no handler is installed and the signals keep their default effect.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, signalPipe) != 0)
        return;
    notifier_ = new QSocketNotifier(signalPipe[1], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TerminationSignals::readSignal);
    struct sigaction action {};
    action.sa_handler = WriteSignal;
    sigemptyset(&action.sa_mask);
    // Calls interrupted by the signal resume instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    for (const int number : kSignals)
        ::sigaction(number, &action, nullptr);
}

TerminationSignals::~TerminationSignals()
{
    // Handlers go back to default before the descriptors close, so a late signal cannot write to a
    // closed or reused descriptor.
    for (const int number : kSignals)
        std::signal(number, SIG_DFL);
    // The notifier goes before the descriptor it watches is closed.
    delete notifier_;
    for (int& end : signalPipe)
        if (end >= 0)
            ::close(std::exchange(end, -1));
}

void TerminationSignals::readSignal()
{
    unsigned char byte = 0;
    // The socket is non-blocking, so the loop ends once it is drained, with one emit per byte.
    while (::read(signalPipe[1], &byte, 1) == 1)
        emit requested(byte);
}

void EndProgramOnTerminationSignals(QCoreApplication& app)
{
    // Owned by app, so the handlers stay installed for its lifetime.
    auto* watcher = new TerminationSignals(&app);
    // Any of the signals ends the loops with exit code 0; the number is ignored.
    QObject::connect(watcher, &TerminationSignals::requested, &app, [] { QCoreApplication::exit(0); });
}

bool TerminationRequested()
{
    return requestedBefore != 0;
}
