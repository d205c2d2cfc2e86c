#pragma once
// A read-only TagLib stream over a device that is already open, so that the
// tags are read through the same file handle as the rest of a file's facts
// instead of TagLib opening the file once more. Writes are refused (the
// stream says it is read-only, and TagLib's file classes then save nothing).
// The device must stay open while the stream is used.

#include <QByteArray>
#include <QIODevice>

#include <taglib/tiostream.h>

class TagDeviceStream final : public TagLib::IOStream {
public:
    // name is the file's name as TagLib reports it; only the extension-led
    // choices of the caller depend on it, never an open.
    TagDeviceStream(QIODevice& device, QByteArray name);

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
    QIODevice& device_;
    QByteArray name_;
    // Read once: a read-only file keeps its size, and asking the file
    // system at each of TagLib's many reads costs a call each.
    qint64 size_;
};
