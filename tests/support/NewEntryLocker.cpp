/*
 * Forks a child that watches the folder with inotify and opens and flock-locks each new entry
 * without closing it. The parent blocks on a pipe until the child writes one byte after its watch
 * is in place. The destructor kills and reaps the child, and its exit drops every lock.
 */
#include "support/NewEntryLocker.h"

#include <QFile>

#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

[[noreturn]] void LockWhatAppears(const QByteArray& path, int ready, uid_t asUser)
{
    // Group is set before user, because after setuid the group could no longer change. Exiting
    // here writes nothing, so the parent's read sees end of file and watching stays false.
    if (asUser != uid_t(-1) && (::setgid(asUser) != 0 || ::setuid(asUser) != 0))
        _exit(99);
    const int watch = ::inotify_init1(IN_CLOEXEC);
    if (watch < 0 || ::inotify_add_watch(watch, path.constData(), IN_CREATE) < 0)
        _exit(98);
    (void)!::write(ready, "r", 1);
    alignas(inotify_event) char buffer[8192];
    for (;;) {
        const ssize_t n = ::read(watch, buffer, sizeof buffer);
        for (ssize_t at = 0; at < n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            if (event->len > 0) {
                const QByteArray entry = path + '/' + event->name;
                const int fd = ::open(entry.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
                if (fd >= 0)
                    ::flock(fd, LOCK_SH | LOCK_NB);  // kept open: the lock lives on
            }
            // Events vary in length: each header is followed by len bytes of name.
            at += ssize_t(sizeof(inotify_event) + event->len);
        }
    }
}

}

NewEntryLocker::NewEntryLocker(const QString& folder, uid_t asUser)
{
    int ready[2];
    if (::pipe(ready) != 0)
        return;
    pid_ = ::fork();
    if (pid_ == 0) {
        ::close(ready[0]);
        LockWhatAppears(QFile::encodeName(folder), ready[1], asUser);
    }
    ::close(ready[1]);
    char byte = 0;
    watching_ = pid_ > 0 && ::read(ready[0], &byte, 1) == 1;
    ::close(ready[0]);
}

NewEntryLocker::~NewEntryLocker()
{
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
}
