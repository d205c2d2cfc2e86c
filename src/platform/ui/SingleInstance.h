#pragma once
// One running Tunemill per program folder: a lock (flock) on a file in that
// folder, whose data it guards (InstanceLockPath() in AppGlobals.h), held by
// the first instance while it runs. The kernel lets the lock go when its
// process ends, crashed or not, so a left file never blocks a start, and the
// test holds across pid namespaces and runtime folders: two starts on one
// program folder never both run. The file itself is never removed.
//
// Only a lock another process holds (EWOULDBLOCK) means another instance.
// On a file system that takes no locks (ENOLCK, EOPNOTSUPP: an NFS home
// without a lock service) the program runs without this lock, as it did
// before there was one. A lock file that can never be ours (a link, a pipe,
// another user's file, a folder the user may not write) stops the start
// with words that name the file and say why.

#include <QString>

class SingleInstanceLock {
public:
    explicit SingleInstanceLock(QString lockPath);
    ~SingleInstanceLock();
    SingleInstanceLock(const SingleInstanceLock&) = delete;
    SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;
    // True when this process may run: it now holds the lock (or already
    // did), or the file system takes no locks. False while another live
    // instance holds it (anotherRuns()), or when the lock file cannot be
    // ours (problem() says why).
    bool tryLock();
    // After a refused tryLock(): true when another live instance holds the
    // lock; else problem() tells the user what stands in the way.
    bool anotherRuns() const { return anotherRuns_; }
    QString problem() const { return problem_; }
    // True while held without a lock (the file system takes none).
    bool withoutLock() const { return withoutLock_; }
    // Gives the lock up; also done on destruction.
    void unlock();

private:
    bool refuse(const QString& why);

    QString path_;
    int fd_ = -1;
    bool anotherRuns_ = false;
    bool withoutLock_ = false;
    QString problem_;
};
