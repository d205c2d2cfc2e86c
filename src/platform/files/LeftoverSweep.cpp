#include "platform/files/LeftoverSweep.h"

#include "platform/files/FolderDescriptors.h"
#include "platform/files/KilledRecordings.h"
#include "platform/files/LeftoverSweepHook.h"
#include "platform/files/TemporaryNames.h"

#include <QFile>

#include <atomic>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

std::atomic<SweepListedHook> listedHook{nullptr};

// Deeper than any folder the program makes; a tree past it stays.
constexpr int kMaxDepth = 16;

// The entry name in dirFd as it stands now, not following a link; only ours.
bool OursNow(int dirFd, const char* name, struct stat& st)
{
    return ::fstatat(dirFd, name, &st, AT_SYMLINK_NOFOLLOW) == 0 && st.st_uid == ::getuid();
}

// Whether name still holds the file open at fd, and is ours.
bool StillNames(int dirFd, const char* name, int fd)
{
    struct stat now {};
    return NameHolds(dirFd, name, fd) && OursNow(dirFd, name, now);
}

// A folder of ours that no other user can write: only there may folders go.
bool FolderIsOurOwn(int fd)
{
    struct stat st {};
    return ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid()
        && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// The names in the folder open at fd (dot entries left out).
std::vector<QByteArray> ListNames(int fd)
{
    std::vector<QByteArray> names;
    const int listing = ::dup(fd);
    if (listing < 0)
        return names;
    DIR* dir = ::fdopendir(listing);
    if (!dir) {
        ::close(listing);
        return names;
    }
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..")
            names.push_back(name);
    }
    ::closedir(dir);
    return names;
}

void AfterListing(const QString& folder)
{
    if (const SweepListedHook hook = listedHook.load())
        hook(folder);
}

// A folder entry of ours, opened without following a link; -1 otherwise.
int OpenOwnFolderAt(int dirFd, const char* name)
{
    struct stat listed {}, opened {};
    if (!OursNow(dirFd, name, listed) || !S_ISDIR(listed.st_mode))
        return -1;
    const int fd = ::openat(dirFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0 && (::fstat(fd, &opened) != 0 || !SameFile(listed, opened) || opened.st_uid != ::getuid())) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Empties the folder open at fd of what is ours; true when nothing is left.
bool EmptyFolder(int fd, const QString& path, int depth)
{
    const std::vector<QByteArray> names = ListNames(fd);
    AfterListing(path);
    bool empty = true;
    for (const QByteArray& name : names) {
        struct stat st {};
        if (!OursNow(fd, name.constData(), st)) {
            empty = false;
            continue;
        }
        if (S_ISDIR(st.st_mode)) {
            const Descriptor inner(depth < kMaxDepth ? OpenOwnFolderAt(fd, name.constData()) : -1);
            const bool gone = inner.valid() && EmptyFolder(inner.get(), path + '/' + QFile::decodeName(name), depth + 1)
                && StillNames(fd, name.constData(), inner.get()) && ::unlinkat(fd, name.constData(), AT_REMOVEDIR) == 0;
            empty = empty && gone;
        } else {
            // A file, a link (the link goes, never what it names), a pipe.
            empty = ::unlinkat(fd, name.constData(), 0) == 0 && empty;
        }
    }
    return empty;
}

bool RemoveFolderAt(int parentFd, const QByteArray& name, const QString& path, bool onlyUnlocked)
{
    const Descriptor fd(OpenOwnFolderAt(parentFd, name.constData()));
    if (!fd.valid() || (onlyUnlocked && ::flock(fd.get(), LOCK_EX | LOCK_NB) != 0))
        return false;
    return EmptyFolder(fd.get(), path, 1) && StillNames(parentFd, name.constData(), fd.get())
        && ::unlinkat(parentFd, name.constData(), AT_REMOVEDIR) == 0;
}

bool RemoveFileAt(int dirFd, const QByteArray& name)
{
    struct stat listed {};
    if (!OursNow(dirFd, name.constData(), listed) || !S_ISREG(listed.st_mode))
        return false;
    // O_NONBLOCK: a file swapped for a pipe since the look does not hang.
    const Descriptor fd(::openat(dirFd, name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat opened {};
    if (!fd.valid() || ::fstat(fd.get(), &opened) != 0 || !S_ISREG(opened.st_mode) || !SameFile(listed, opened))
        return false;
    if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0)
        return false;  // its maker is alive
    // A killed recording's take is kept, not removed (KilledRecordings.h).
    if (IsMarkedRecording(fd.get()) && KeepKilledRecording(dirFd, name, fd.get()) != KilledRecording::Empty)
        return false;
    struct stat now {};
    return OursNow(dirFd, name.constData(), now) && UnlinkIfHolds(dirFd, name.constData(), fd.get());
}

int RemoveDeadTemporariesAt(int dir, const QString& folder, SweepPlace place)
{
    const bool foldersToo = place == SweepPlace::HoldsOurFolders && FolderIsOurOwn(dir);
    const std::vector<QByteArray> names = ListNames(dir);
    AfterListing(folder);
    int removed = 0;
    for (const QByteArray& name : names) {
        const QString text = QFile::decodeName(name);
        const qint64 owner = OwnerOfTemporary(text);
        if (owner == 0 || owner == qint64(::getpid()))
            continue;
        struct stat st {};
        if (!OursNow(dir, name.constData(), st))
            continue;
        if (S_ISREG(st.st_mode) && IsTemporaryCopyName(text))
            removed += RemoveFileAt(dir, name) ? 1 : 0;
        else if (S_ISDIR(st.st_mode) && foldersToo && IsWorkFolderName(text))
            removed += RemoveFolderAt(dir, name, folder + '/' + text, true) ? 1 : 0;
    }
    return removed;
}

}

int RemoveDeadTemporaries(const QString& folder, SweepPlace place)
{
    const Descriptor dir(OpenFolder(folder));
    return dir.valid() ? RemoveDeadTemporariesAt(dir.get(), folder, place) : 0;
}

int RemoveDeadTemporaries(const HeldFolder& folder, SweepPlace place)
{
    return folder.isValid() ? RemoveDeadTemporariesAt(folder.descriptor(), folder.path(), place) : 0;
}

bool RemoveOwnedFolder(const QString& parent, const QString& name)
{
    const Descriptor dir(OpenFolder(parent));
    return dir.valid() && RemoveFolderAt(dir.get(), QFile::encodeName(name), parent + '/' + name, false);
}

bool RemoveHeldFolder(const QString& parent, const QString& name, int heldFd)
{
    const Descriptor dir(OpenFolder(parent));
    const QByteArray bytes = QFile::encodeName(name);
    return dir.valid() && EmptyFolder(heldFd, parent + '/' + name, 1) && StillNames(dir.get(), bytes.constData(), heldFd)
        && ::unlinkat(dir.get(), bytes.constData(), AT_REMOVEDIR) == 0;
}

bool RemoveUnlockedFile(const QString& folder, const QString& name)
{
    const Descriptor dir(OpenFolder(folder));
    return dir.valid() && RemoveFileAt(dir.get(), QFile::encodeName(name));
}

void SetSweepListedHook(SweepListedHook hook)
{
    listedHook.store(hook);
}
