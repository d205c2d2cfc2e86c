#pragma once
// The temporary files and folders of this program's jobs. Their names carry
// a mark (".tm<pid>-" and six random letters or digits), and each one is held
// live by a lock (flock) on its own descriptor for as long as its maker uses
// it. The lock, not the id in the name, tells a live temporary from a killed
// job's leftover: the kernel drops it when its process ends, whatever pid
// namespace or machine that process ran in. The sweep (LeftoverSweep.h)
// removes only what it can lock at once.
//
//   a file's copy beside it (outputs, tags, records)   ".<name>.tm<pid>-XXXXXX"
//   a work folder, only where the program makes one     "<prefix>.tm<pid>-XXXXXX"
//     (in PrivateWorkFolder(), an image recorder's folder)
//
// Nothing else is ever created under these forms; a user's file of a similar
// name (not hidden, or with more after the mark) never matches.

#include <QString>

#include <sys/types.h>

// The id in a name of one of the two forms above; 0 for any other name.
qint64 OwnerOfTemporary(const QString& fileName);
// The hidden copy form alone (what the sweep takes beside a user's files).
bool IsTemporaryCopyName(const QString& fileName);
// The work folder form alone.
bool IsWorkFolderName(const QString& fileName);

// A copy of ours beside a file, created empty and locked.
class OwnedTemporary {
public:
    OwnedTemporary() = default;
    // Creates ".<name>.tm<pid>-XXXXXX" beside target (a long name is
    // shortened, whole characters only, so that it fits 255 bytes). mode is
    // the creation mode (the umask applies). Invalid, with error set, when
    // the folder takes no new file.
    static OwnedTemporary Beside(const QString& target, QString* error = nullptr, mode_t mode = 0600);
    ~OwnedTemporary();
    OwnedTemporary(OwnedTemporary&& other) noexcept;
    OwnedTemporary& operator=(OwnedTemporary&& other) noexcept;
    OwnedTemporary(const OwnedTemporary&) = delete;
    OwnedTemporary& operator=(const OwnedTemporary&) = delete;

    bool isValid() const { return fd_ >= 0; }
    QString path() const { return path_; }
    // Open for reading and writing; the lock lives on it.
    int descriptor() const { return fd_; }

    // Renames the copy over target in one step (RenameOverTarget); the copy
    // is then the target and no longer a temporary. False, with the copy
    // kept, when the rename failed.
    bool renameOver(const QString& target);
    // Removes the copy, if its name still holds the file made here.
    void discard();
    // Lets the copy go without removing it, after the caller gave it another
    // name itself.
    void release();

private:
    int fd_ = -1;
    QString path_;
};

// A work folder of ours, locked while this object lives; a QTemporaryDir
// of our form. On destruction it is emptied and removed through descriptors
// (LeftoverSweep.h) unless setAutoRemove(false).
class OwnedWorkFolder {
public:
    // Creates "<prefix>.tm<pid>-XXXXXX", mode 0700, in parent.
    OwnedWorkFolder(const QString& parent, const QString& prefix);
    ~OwnedWorkFolder();
    OwnedWorkFolder(const OwnedWorkFolder&) = delete;
    OwnedWorkFolder& operator=(const OwnedWorkFolder&) = delete;

    bool isValid() const { return fd_ >= 0; }
    QString path() const { return path_; }
    QString filePath(const QString& name) const { return path_ + QLatin1Char('/') + name; }
    QString errorString() const { return error_; }
    void setAutoRemove(bool on) { autoRemove_ = on; }

private:
    int fd_ = -1;
    QString path_;
    QString error_;
    bool autoRemove_ = true;
};

// The per-user folder for the program's large work files (the burner's disc
// images): "tunemill" in the cache folder ($XDG_CACHE_HOME, else ~/.cache),
// on disk, mode 0700, made when missing. Empty when it cannot be made ours
// (a link, another user's folder).
QString PrivateWorkFolder();

// rename(2) of temporary over target: an existing target is replaced in one
// step, so a reader sees either the old or the new file, never a part
// (QFile::rename would refuse an existing target).
bool RenameOverTarget(const QString& temporary, const QString& target);
