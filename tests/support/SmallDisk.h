#pragma once
// A small file system of its own (tmpfs with a size) on a folder, for writes
// that meet a full disk for real: every file written into it shares the same
// room, and a write past it fails with "No space left on device", at any
// write of any library, with no limit on the process. Mounting needs root;
// where it is not allowed mounted() is false (error() says why) and the test
// skips. The file system goes with the object, and whatever is on it.

#include <QString>
#include <QTemporaryDir>

#include <optional>

class SmallDisk {
public:
    // On a fresh folder of its own.
    explicit SmallDisk(qint64 bytes);
    // On folder, made if missing.
    SmallDisk(const QString& folder, qint64 bytes);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return mounted_; }
    // Why it is not mounted, for the skip's message.
    QString error() const { return error_; }
    QString path() const { return path_; }
    QString file(const QString& name) const { return path_ + '/' + name; }
    qint64 freeBytes() const;
    // Fills the disk with a file of its own until about bytes stay free
    // (the disk counts whole pages). False when it holds less already.
    bool leaveFree(qint64 bytes);
    // The filler's name, for listings that leave it out.
    static QString fillerName() { return QStringLiteral("filler.bin"); }

private:
    void mount(qint64 bytes);

    std::optional<QTemporaryDir> ownFolder_;
    QString path_;
    bool mounted_ = false;
    QString error_;
};
