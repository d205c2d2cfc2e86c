#pragma once
// One running Tunemill per program folder: a lock (flock) on a file in that
// folder, whose data it guards (InstanceLockPath() in AppGlobals.h), held by
// the first instance while it runs. The kernel lets the lock go when its
// process ends, crashed or not, so a left file never blocks a start, and the
// test holds across pid namespaces and runtime folders: two starts on one
// program folder never both run. The file itself is never removed.

#include <QString>

class SingleInstanceLock {
public:
    explicit SingleInstanceLock(QString lockPath);
    ~SingleInstanceLock();
    SingleInstanceLock(const SingleInstanceLock&) = delete;
    SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;
    // True when this process now holds the lock (or already did); false while
    // another live instance holds it, or when the lock file cannot be ours
    // (a link, another user's file).
    bool tryLock();
    // Gives the lock up; also done on destruction.
    void unlock();

private:
    QString path_;
    int fd_ = -1;
};
