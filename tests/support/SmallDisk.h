#pragma once
// A small file system of its own (tmpfs with a size) on a fresh folder, for
// writes that meet a full disk for real: "No space left on device", at any
// write of any library, with no limit on the process. Mounting needs root;
// where it is not allowed mounted() is false and the test skips.

#include <QString>
#include <QTemporaryDir>

class SmallDisk {
public:
    explicit SmallDisk(qint64 bytes);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return mounted_; }
    QString path() const { return folder_.path(); }
    QString file(const QString& name) const { return folder_.filePath(name); }
    qint64 freeBytes() const;
    // Fills the disk with a file of its own until about bytes stay free
    // (the disk counts whole pages). False when it holds less already.
    bool leaveFree(qint64 bytes);
    // The filler's name, for listings that leave it out.
    static QString fillerName() { return QStringLiteral("filler.bin"); }

private:
    QTemporaryDir folder_;
    bool mounted_ = false;
};
