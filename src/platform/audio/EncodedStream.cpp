#include "platform/audio/EncodedStream.h"

#include "platform/files/OutputOpening.h"
#include "platform/files/SystemErrorText.h"

#include <unistd.h>

#include <cerrno>

bool EncodedStream::open(int file)
{
    const int fd = OpenOutputForWriting(file);
    if (fd < 0) {
        error_ = SystemErrorText(errno);
        return false;
    }
    if (file_.open(fd, QIODevice::ReadWrite | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle))
        return true;
    ::close(fd);
    return false;
}

bool EncodedStream::write(const void* data, qint64 size)
{
    if (size <= 0)
        return true;
    const qint64 end = file_.pos();
    // A write that the disk takes only in part reports no error; the write
    // of the rest then fails with the reason (no space left).
    const char* bytes = static_cast<const char*>(data);
    qint64 done = 0;
    errno = 0;
    for (qint64 n = 0; done < size && (n = file_.write(bytes + done, size - done)) > 0;)
        done += n;
    if (done == size)
        return true;
    // The system's words, as every writer names the cause (SystemErrorText.h).
    error_ = errno != 0 ? SystemErrorText(errno) : file_.errorString();
    // Drop the part of the block that did get in, so the file ends on a whole
    // packet and the next block can follow it.
    file_.resize(end);
    file_.seek(end);
    return false;
}

bool EncodedStream::overwriteStart(const void* data, qint64 size)
{
    const qint64 end = file_.pos();
    const bool ok = file_.seek(0) && file_.write(static_cast<const char*>(data), size) == size;
    return file_.seek(end) && ok;
}

bool EncodedStream::close()
{
    if (!file_.isOpen())
        return true;
    // Earlier failed writes were cut off again and lost only their block;
    // what counts here is whether the file takes its last bytes.
    const bool ok = file_.flush();
    file_.close();
    return ok;
}
