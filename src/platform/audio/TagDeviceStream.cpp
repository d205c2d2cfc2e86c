#include "TagDeviceStream.h"

#include <algorithm>

TagDeviceStream::TagDeviceStream(QIODevice& device, QByteArray name)
    : device_(device), name_(std::move(name)), size_(device.size())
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

void TagDeviceStream::writeBlock(const TagLib::ByteVector&) {}

void TagDeviceStream::insert(const TagLib::ByteVector&, unsigned long, unsigned long) {}

void TagDeviceStream::removeBlock(unsigned long, unsigned long) {}

bool TagDeviceStream::readOnly() const
{
    return true;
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

void TagDeviceStream::truncate(long) {}
