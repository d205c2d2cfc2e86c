#pragma once
// A small filesystem of its own on a folder: a tmpfs of a given size mounted
// there, so that every file written into it shares the same room and a
// write past it fails with "No space left on device", as on a full disk.
// Mounting needs root (the tests run as root where they can); mounted()
// says whether it worked, and a test skips without it. The folder is made
// if missing; the filesystem goes with the object, and whatever is on it.

#include <QString>

#include <cstdint>

class SmallDisk {
public:
    SmallDisk(const QString& folder, int64_t bytes);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return mounted_; }
    // Why it is not mounted, for the skip's message.
    QString error() const { return error_; }

private:
    QString folder_;
    bool mounted_ = false;
    QString error_;
};
