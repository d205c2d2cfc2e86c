#pragma once
// The small pieces every walk of platform/files is made of: a folder opened
// as a descriptor (or held open with its path), and whether a name in it
// still holds a file held open.
// Names are looked at without following a link.

#include <QString>

#include <sys/stat.h>

#include <utility>

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor();
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // The descriptor, no longer closed by this object.
    int release()
    {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }

private:
    int fd_;
};

// The folder a user named, links followed (an output folder may be a link);
// below it nothing is. -1 when it is no folder.
int OpenFolder(const QString& folder);

bool SameFile(const struct stat& a, const struct stat& b);

// Whether name in the folder open at dirFd still holds the file open at fd.
bool NameHolds(int dirFd, const char* name, int fd);

// Removes name from the folder open at dirFd when it still holds the file
// open at fd (one this process made), and nothing else.
bool UnlinkIfHolds(int dirFd, const char* name, int fd);

// A folder held open: what is made in it is made relative to this
// descriptor, never again through its path.
class HeldFolder {
public:
    HeldFolder() = default;
    HeldFolder(int fd, QString path) : fd_(fd), path_(std::move(path)) {}
    ~HeldFolder();
    HeldFolder(HeldFolder&& other) noexcept;
    HeldFolder& operator=(HeldFolder&& other) noexcept;
    HeldFolder(const HeldFolder&) = delete;
    HeldFolder& operator=(const HeldFolder&) = delete;

    bool isValid() const { return fd_ >= 0; }
    int descriptor() const { return fd_; }
    QString path() const { return path_; }

private:
    int fd_ = -1;
    QString path_;
};
