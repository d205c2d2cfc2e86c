#pragma once
// Another process that watches a folder (inotify) and takes a shared lock
// (flock) on every entry made in it from then on, keeping each one open and
// locked until it is ended: what another user who can read the folder can
// do to a program's fresh copies. As the user asUser when given (the test
// then runs as root), else as this process's user.

#include <QString>

#include <sys/types.h>

class NewEntryLocker {
public:
    explicit NewEntryLocker(const QString& folder, uid_t asUser = uid_t(-1));
    ~NewEntryLocker();
    NewEntryLocker(const NewEntryLocker&) = delete;
    NewEntryLocker& operator=(const NewEntryLocker&) = delete;

    // True once the folder is watched.
    bool watching() const { return watching_; }

private:
    pid_t pid_ = -1;
    bool watching_ = false;
};
