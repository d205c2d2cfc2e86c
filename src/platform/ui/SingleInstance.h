#pragma once
// One running Tunemill per user: a lock file that the first instance holds
// while it runs. A lock left behind by an instance that crashed (its process
// is gone) is taken over by the next start.

#include <QLockFile>
#include <QString>

// The lock of the user's session: in $XDG_RUNTIME_DIR, else /tmp with the user id.
QString DefaultInstanceLockPath();

class SingleInstanceLock {
public:
    explicit SingleInstanceLock(const QString& lockPath = DefaultInstanceLockPath());
    // True when this process now holds the lock (or already did); false while
    // another live instance holds it.
    bool tryLock();
    // Gives the lock up; also done on destruction.
    void unlock();

private:
    QLockFile lock_;
};
