#pragma once
// A TagLib stream over a device that is already open, so that the tags are
// read through the same file handle as the rest of a file's facts instead of
// TagLib opening the file once more. The device must stay open while the
// stream is used.
//
// Read-only over any device: writes are refused (the stream says it is
// read-only, and TagLib's file classes then save nothing).
//
// Writable over a file opened unbuffered for reading and writing: TagLib's
// own file stream drops the outcome of every write, so a tag that does not
// fit on the disk is saved "successfully" into a cut file. Here each write
// must go in whole: the first one that does not stops all later writes and
// keeps the system's cause (SystemErrorText.h), which the saver checks once
// TagLib's save has returned.

#include <QByteArray>
#include <QFileDevice>
#include <QIODevice>
#include <QString>

#include <taglib/tiostream.h>

class TagDeviceStream final : public TagLib::IOStream {
public:
    // name is the file's name as TagLib reports it; only the extension-led
    // choices of the caller depend on it, never an open.
    TagDeviceStream(QIODevice& device, QByteArray name);
    // Writable; file is open with ReadWrite | Unbuffered, so that a full disk
    // shows at the write that hit it.
    TagDeviceStream(QFileDevice& file, QByteArray name, bool writable);

    // Empty while every write, move and cut went in whole; else why the
    // first one did not. The file is then no longer whole.
    QString writeError() const { return writeError_; }
    // Whether any write or cut reached the file.
    bool touched() const { return touched_; }

    TagLib::FileName name() const override;
    TagLib::ByteVector readBlock(unsigned long length) override;
    void writeBlock(const TagLib::ByteVector& data) override;
    void insert(const TagLib::ByteVector& data, unsigned long start, unsigned long replace) override;
    void removeBlock(unsigned long start, unsigned long length) override;
    bool readOnly() const override;
    bool isOpen() const override;
    void seek(long offset, Position p) override;
    long tell() const override;
    long length() override;
    void truncate(long length) override;

private:
    bool canWrite() const { return file_ && writeError_.isEmpty(); }
    // Writes all of size bytes at the device's position.
    bool put(const char* data, qint64 size);
    // Moves count bytes from offset from to offset to.
    bool move(qint64 from, qint64 to, qint64 count);
    bool cut(qint64 length);
    bool fail();

    QIODevice& device_;
    QFileDevice* file_ = nullptr;  // set when writable
    QByteArray name_;
    // Kept here, not asked of the file system at each of TagLib's many
    // reads; a write that goes past it moves it.
    qint64 size_;
    QString writeError_;
    bool touched_ = false;
};
