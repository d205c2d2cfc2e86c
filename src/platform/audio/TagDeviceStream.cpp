#include "platform/audio/TagDeviceStream.h"

#include "platform/files/SystemErrorText.h"

#include <algorithm>
#include <cerrno>

TagDeviceStream::TagDeviceStream(QIODevice& device, QByteArray name)
    : device_(device), name_(std::move(name)), size_(device.size())
{
}

TagDeviceStream::TagDeviceStream(QFileDevice& file, QByteArray name, bool writable)
    : device_(file), file_(writable ? &file : nullptr), name_(std::move(name)), size_(file.size())
{
}

TagLib::FileName TagDeviceStream::name() const
{
    return name_.constData();
}

TagLib::ByteVector TagDeviceStream::readBlock(unsigned long length)
{
    if (!isOpen())
        return {};
    // TagLib asks for more than the file holds near its end (a tag size
    // taken from a damaged header): only what is there is read, as TagLib's
    // own file stream does.
    const qint64 left = std::max<qint64>(0, size_ - device_.pos());
    const qint64 wanted = std::min<qint64>(qint64(std::min<unsigned long>(length, 1UL << 31)), left);
    if (wanted <= 0)
        return {};
    TagLib::ByteVector block(static_cast<unsigned int>(wanted), '\0');
    const qint64 got = device_.read(block.data(), wanted);
    block.resize(static_cast<unsigned int>(std::max<qint64>(got, 0)));
    return block;
}

bool TagDeviceStream::fail()
{
    // The unbuffered file's last system call is the one that failed.
    writeError_ = errno != 0 ? SystemErrorText(errno) : file_->errorString();
    if (writeError_.isEmpty())
        writeError_ = QStringLiteral("Unknown error");
    return false;
}

bool TagDeviceStream::put(const char* data, qint64 size)
{
    if (!canWrite())
        return false;
    const qint64 at = device_.pos();
    touched_ = true;
    errno = 0;
    // A disk that takes only a part reports no error for it; the write of
    // the rest then fails with the reason.
    if (device_.write(data, size) != size)
        return fail();
    size_ = std::max(size_, at + size);
    return true;
}

bool TagDeviceStream::move(qint64 from, qint64 to, qint64 count)
{
    constexpr qint64 kPiece = 1 << 16;
    QByteArray piece;
    for (qint64 done = 0; done < count;) {
        const qint64 n = std::min(kPiece, count - done);
        // Moving up, the far end goes first, so that no piece lands on bytes
        // not yet moved.
        const qint64 offset = to > from ? count - done - n : done;
        piece.resize(n);
        errno = 0;
        if (!device_.seek(from + offset) || device_.read(piece.data(), n) != n)
            return fail();
        if (!device_.seek(to + offset) || !put(piece.constData(), n))
            return false;
        done += n;
    }
    return true;
}

bool TagDeviceStream::cut(qint64 length)
{
    touched_ = true;
    errno = 0;
    if (!file_->resize(length))
        return fail();
    size_ = length;
    return true;
}

void TagDeviceStream::writeBlock(const TagLib::ByteVector& data)
{
    put(data.data(), data.size());
}

void TagDeviceStream::insert(const TagLib::ByteVector& data, unsigned long start, unsigned long replace)
{
    if (!canWrite())
        return;
    const qint64 tailStart = qint64(start) + qint64(replace);
    const qint64 tail = std::max<qint64>(0, size_ - tailStart);
    const qint64 growth = qint64(data.size()) - qint64(replace);
    if (growth != 0 && !move(tailStart, tailStart + growth, tail))
        return;
    if (growth < 0 && !cut(size_ + growth))
        return;
    if (device_.seek(qint64(start)))
        put(data.data(), data.size());
    else
        fail();
}

void TagDeviceStream::removeBlock(unsigned long start, unsigned long length)
{
    if (!canWrite())
        return;
    const qint64 tailStart = qint64(start) + qint64(length);
    const qint64 tail = std::max<qint64>(0, size_ - tailStart);
    if (move(tailStart, qint64(start), tail))
        cut(qint64(start) + tail);
}

bool TagDeviceStream::readOnly() const
{
    return file_ == nullptr;
}

bool TagDeviceStream::isOpen() const
{
    return device_.isOpen() && device_.isReadable();
}

void TagDeviceStream::seek(long offset, Position p)
{
    qint64 to = offset;
    if (p == Current)
        to += device_.pos();
    else if (p == End)
        to += size_;
    // A place before the start is refused and the position kept, as a
    // failing fseek keeps it.
    if (to >= 0)
        device_.seek(to);
}

long TagDeviceStream::tell() const
{
    return long(device_.pos());
}

long TagDeviceStream::length()
{
    return long(size_);
}

void TagDeviceStream::truncate(long length)
{
    if (canWrite())
        cut(length);
}
