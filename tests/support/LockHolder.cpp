/*
 * Makes another process hold a flock. A forked child tries to enter a new pid namespace and, if it
 * can, forks an inner process that takes the lock. Either way, a Report comes back through a pipe
 * with the holder's id as this process sees it and whether a namespace is in use. end kills and
 * reaps the processes.
 */
#include "support/LockHolder.h"

#include <QFile>

#include <csignal>
#include <fcntl.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Sent whole through a pipe; a holder below zero means the lock was not taken.
struct Report {
    pid_t holder;
    char ownNamespace;
};

// Takes the lock and tells the parent, then waits to be ended.
[[noreturn]] void HoldAndWait(const QByteArray& path, int operation, int reportFd, pid_t holder, bool ownNamespace)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    Report report{-1, 0};
    // Without LOCK_NB, flock waits until the lock can be granted.
    if (fd >= 0 && ::flock(fd, operation) == 0)
        report = {holder, char(ownNamespace)};
    (void)!::write(reportFd, &report, sizeof report);
    // The parent has already read the failure, so the process can end.
    if (report.holder < 0)
        _exit(1);
    // The holder sleeps until a signal kills it.
    for (;;)
        ::pause();
}

}

LockHolder::LockHolder(const QString& path, int operation)
{
    const QByteArray name = QFile::encodeName(path);
    int ends[2];
    if (::pipe(ends) != 0)
        return;
    child_ = ::fork();
    if (child_ == 0) {
        ::close(ends[0]);
        if (::unshare(CLONE_NEWPID) == 0) {
            // The next child is the first process of the new namespace; its
            // id here is what the test must signal.
            int relay[2];
            if (::pipe(relay) != 0)
                _exit(1);
            const pid_t inner = ::fork();
            if (inner == 0) {
                ::close(relay[0]);
                HoldAndWait(name, operation, relay[1], 1, true);
            }
            ::close(relay[1]);
            Report report{-1, 0};
            // The inner process reports 1, its own id; this swaps in its id as seen outside.
            if (::read(relay[0], &report, sizeof report) == sizeof report && report.holder > 0)
                report.holder = inner;
            (void)!::write(ends[1], &report, sizeof report);
            ::waitpid(inner, nullptr, 0);
            // This is reached once the inner holder has been killed.
            _exit(0);
        }
        // When unshare fails, the child itself holds the lock, reporting its own pid.
        HoldAndWait(name, operation, ends[1], ::getpid(), false);
    }
    ::close(ends[1]);
    Report report{-1, 0};
    // If fork or read fails, holder_ stays -1 and holding() returns false.
    if (child_ > 0 && ::read(ends[0], &report, sizeof report) == sizeof report && report.holder > 0) {
        holder_ = report.holder;
        ownNamespace_ = report.ownNamespace != 0;
    }
    ::close(ends[0]);
}

LockHolder::~LockHolder()
{
    end();
}

void LockHolder::end()
{
    if (holder_ > 0)
        ::kill(holder_, SIGKILL);
    if (child_ > 0) {
        // In a namespace, killing the holder ends the middle child by itself. Otherwise child_ is
        // the holder, or no holder was reported and the child must be killed here.
        if (holder_ <= 0 || !ownNamespace_)
            ::kill(child_, SIGKILL);
        ::waitpid(child_, nullptr, 0);
    }
    // After the reset, a second call such as the destructor's does nothing.
    holder_ = -1;
    child_ = -1;
}
