#pragma once
// The temporary files and folders of this program's jobs. Their names carry
// a mark (TemporaryNames.h), and each one is held live by a lock (flock) on
// its own descriptor for as long as its maker uses it. The lock, not the id
// in the name, tells a live temporary from a killed job's leftover: the
// kernel drops it when its process ends, whatever pid namespace or machine
// that process ran in. The sweep (LeftoverSweep.h) removes only what it can
// lock at once; a work folder of ours is emptied through it.
//
// Once a copy exists it is touched only through its descriptor: written,
// tagged, given its mode (fchmod) and flushed through it, and published
// (renamed over its target) only while its name still holds that
// descriptor. A name in a folder another user can write is theirs to swap at
// any moment; a copy whose name was swapped is never published, and what
// now stands under its name is left alone.
//
// A copy is made 0600, so that no other user can open it (nor lock it), and
// gets its final mode at the end. Its lock is taken without waiting: a fresh
// entry that cannot be locked at once is not ours to wait for; it is removed
// (while its name still holds it) and another name is taken. On a file
// system without locks (ENOLCK, EOPNOTSUPP: an NFS mount without a lock
// service) the copy is used without its lock; the sweep then leaves such a
// copy alone, since it cannot tell it from a live one.

#include "platform/files/FolderDescriptors.h"

#include <QByteArray>
#include <QString>

#include <sys/types.h>

// A copy of ours beside a file, created empty, 0600 and locked.
class OwnedTemporary {
public:
    OwnedTemporary() = default;
    // Creates ".<name>.tm<pid>-XXXXXX" beside target (a long name is
    // shortened, whole characters only, so that it fits 255 bytes). Invalid,
    // with error set, when the folder takes no new file.
    static OwnedTemporary Beside(const QString& target, QString* error = nullptr);
    ~OwnedTemporary();
    OwnedTemporary(OwnedTemporary&& other) noexcept;
    OwnedTemporary& operator=(OwnedTemporary&& other) noexcept;
    OwnedTemporary(const OwnedTemporary&) = delete;
    OwnedTemporary& operator=(const OwnedTemporary&) = delete;

    bool isValid() const { return fd_ >= 0; }
    QString path() const { return path_; }
    // Open for reading and writing; the lock lives on it.
    int descriptor() const { return fd_; }
    // The folder the copy was made in, held open, and the copy's name there.
    int folderDescriptor() const { return dir_; }
    QByteArray name() const { return name_; }
    // False where the file system takes no locks.
    bool isLocked() const { return locked_; }

    // Gives the copy its final mode (through its descriptor).
    bool setMode(mode_t mode);
    // Whether the copy's name still holds the file made here.
    bool nameHolds() const;
    // Renames the copy over target, a name in the copy's own folder (as
    // target's path still names it), in one
    // step, only while the copy's name still holds the file made here; the
    // copy is then the target and no longer a temporary. False, with error
    // set and the target as it was, when the name was swapped (the copy is
    // then dropped) or the rename failed (the copy is kept).
    bool renameOver(const QString& target, QString* error = nullptr);
    // Removes the copy, if its name still holds the file made here.
    void discard();
    // Lets the copy go without removing it, after the caller gave it another
    // name itself.
    void release();

private:
    int fd_ = -1;
    int dir_ = -1;
    QString path_;
    QByteArray name_;
    bool locked_ = false;
};

// Why a save was refused when its copy's name no longer held the copy: the
// words of every output's failure row or message.
QString CopyTakenAwayText(const QString& target);

// The mode a file written over target gets: the mode of the file target
// names (a link followed) when there is one, else fresh.
mode_t ModeForTarget(const QString& target, mode_t fresh);
// The mode a new file of the usual kind gets: 0666 less the umask.
mode_t UsualNewFileMode();

// A work folder of ours, locked while this object lives; a QTemporaryDir
// of our form. On destruction it is emptied and removed through descriptors
// (LeftoverSweep.h) unless setAutoRemove(false).
class OwnedWorkFolder {
public:
    // Creates "<prefix>.tm<pid>-XXXXXX", mode 0700, in parent.
    OwnedWorkFolder(const QString& parent, const QString& prefix);
    // The same in a folder held open (OpenPrivateWorkFolder()).
    OwnedWorkFolder(const HeldFolder& parent, const QString& prefix);
    ~OwnedWorkFolder();
    OwnedWorkFolder(const OwnedWorkFolder&) = delete;
    OwnedWorkFolder& operator=(const OwnedWorkFolder&) = delete;

    bool isValid() const { return fd_ >= 0; }
    QString path() const { return path_; }
    QString filePath(const QString& name) const { return path_ + QLatin1Char('/') + name; }
    QString errorString() const { return error_; }
    void setAutoRemove(bool on) { autoRemove_ = on; }
    // Creates the new file name in the folder, 0600, through the folder's
    // descriptor; a descriptor open for reading and writing, or -1 with
    // errno set.
    int createFile(const QString& name) const;

private:
    void make(int parentFd, const QString& parentPath, const QString& prefix);

    int fd_ = -1;
    QString path_;
    QString error_;
    bool autoRemove_ = true;
};

// The per-user folder for the program's large work files (the burner's disc
// images): "tunemill" in the cache folder ($XDG_CACHE_HOME, else ~/.cache),
// on disk, mode 0700, made when missing. Opened without following a link
// and checked (owner, mode) on the descriptor it hands back, relative to
// which everything in it is then made. Invalid when it cannot be made ours
// (a link, another user's folder).
HeldFolder OpenPrivateWorkFolder();
// Its path (for the space check and messages); empty when it cannot be
// made ours.
QString PrivateWorkFolder();

// rename(2) of temporary over target: an existing target is replaced in one
// step, so a reader sees either the old or the new file, never a part
// (QFile::rename would refuse an existing target). For the image recorder's
// folders of its own, not for a copy (OwnedTemporary::renameOver).
bool RenameOverTarget(const QString& temporary, const QString& target);
