#pragma once
// Another process that holds a lock (flock) on a file or a folder until it
// is ended, as a live Tunemill holds its temporaries: in a pid namespace of
// its own where the system allows one (a sandbox, a container), else a
// plain child. Either way the id it would write into a name means nothing
// to this process.

#include <QString>

#include <sys/file.h>
#include <sys/types.h>

class LockHolder {
public:
    // operation: LOCK_EX, or LOCK_SH for a shared lock.
    explicit LockHolder(const QString& path, int operation = LOCK_EX);
    ~LockHolder();
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;

    // True once the lock is held.
    bool holding() const { return holder_ > 0; }
    bool inOwnPidNamespace() const { return ownNamespace_; }
    // Ends the holder and waits for it: the lock is free again.
    void end();

private:
    pid_t holder_ = -1;  // the process holding the lock, as this namespace sees it
    pid_t child_ = -1;   // the child forked here (the holder's parent when in a namespace)
    bool ownNamespace_ = false;
};
