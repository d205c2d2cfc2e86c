#include "platform/files/KilledRecordings.h"

#include "platform/files/FolderDescriptors.h"
#include "platform/files/NoReplaceRename.h"

#include <QFile>
#include <QString>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

constexpr char kMark[] = "user.tunemill.recording";
// The mode a finished recording gets (AudioWriter).
constexpr mode_t kRecordingMode = 0644;
// The copy's names beside the recording's own that are tried, "(2)" on.
constexpr int kLastOtherName = 99;
// Where a WAV's data chunk must begin: the encoder writes a short header.
constexpr off_t kHeaderBytes = 64 * 1024;
constexpr quint64 kLargestRiffSize = 0xFFFFFFFFu;

quint32 Le32(const unsigned char* p)
{
    return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
}

bool WriteLe32At(int fd, quint64 value, off_t at)
{
    const unsigned char bytes[4] = {static_cast<unsigned char>(value), static_cast<unsigned char>(value >> 8),
                                    static_cast<unsigned char>(value >> 16), static_cast<unsigned char>(value >> 24)};
    return ::pwrite(fd, bytes, 4, at) == 4;
}

// What a copy holds: nothing, something to keep, or a WAV it could not mend.
enum class Held { Nothing, Audio, Unmended };

// Sets the RIFF and data sizes of the WAV open at fd (size bytes long) to the
// whole sample frames after its data chunk's header; a partial frame at the
// end goes.
Held MendWav(int fd, const unsigned char* header, ssize_t headerBytes, off_t size)
{
    off_t at = 12;
    unsigned blockAlign = 1;
    while (at + 8 <= headerBytes) {
        const unsigned char* chunk = header + at;
        const quint32 chunkSize = Le32(chunk + 4);
        if (std::memcmp(chunk, "fmt ", 4) == 0 && at + 8 + 14 <= headerBytes)
            blockAlign = std::max(1u, unsigned(chunk[8 + 12]) | unsigned(chunk[8 + 13]) << 8);
        if (std::memcmp(chunk, "data", 4) == 0) {
            const off_t start = at + 8;
            quint64 data = size > start ? quint64(size - start) : 0;
            data = std::min(data, kLargestRiffSize - quint64(start));
            data -= data % blockAlign;
            if (data == 0)
                return Held::Nothing;
            const bool pad = data % 2 != 0;
            const off_t end = start + off_t(data) + (pad ? 1 : 0);
            const bool mended = (end == size || ::ftruncate(fd, end) == 0) && WriteLe32At(fd, data, at + 4)
                && WriteLe32At(fd, quint64(end) - 8, 4) && ::fsync(fd) == 0;
            return mended ? Held::Audio : Held::Unmended;
        }
        at += 8 + off_t(chunkSize) + off_t(chunkSize % 2);
    }
    return Held::Nothing;
}

Held MendCopy(int fd)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return Held::Unmended;
    if (st.st_size == 0)
        return Held::Nothing;
    unsigned char header[kHeaderBytes];
    const ssize_t read = ::pread(fd, header, sizeof header, 0);
    if (read < 0)
        return Held::Unmended;
    if (read >= 12 && std::memcmp(header, "RIFF", 4) == 0 && std::memcmp(header + 8, "WAVE", 4) == 0)
        return MendWav(fd, header, read, st.st_size);
    // A stream type plays as it stands.
    return Held::Audio;
}

// The recording's own name, from its copy's ".<name>.tm<pid>-XXXXXX".
QString RecordingName(const QByteArray& copyName)
{
    const QString copy = QFile::decodeName(copyName);
    return copy.mid(1, copy.lastIndexOf(QLatin1String(".tm")) - 1);
}

// "<name> (n).<ext>" beside name.
QString OtherName(const QString& name, int n)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString number = QStringLiteral(" (%1)").arg(n);
    return dot > 0 ? name.left(dot) + number + name.mid(dot) : name + number;
}

}

bool MarkAsRecording(int fd)
{
    return ::fsetxattr(fd, kMark, "1", 1, 0) == 0;
}

void UnmarkRecording(int fd)
{
    ::fremovexattr(fd, kMark);
}

bool IsMarkedRecording(int fd)
{
    char value = 0;
    return ::fgetxattr(fd, kMark, &value, 1) == 1 && value == '1';
}

KilledRecording KeepKilledRecording(int dirFd, const QByteArray& copyName, int fd)
{
    // The sweep looks through a descriptor for reading; the mend writes
    // through one of the same file.
    const Descriptor writable(::openat(dirFd, copyName.constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat held {}, opened {};
    if (!writable.valid() || ::fstat(fd, &held) != 0 || ::fstat(writable.get(), &opened) != 0 || !SameFile(held, opened))
        return KilledRecording::LeftAsIs;
    switch (MendCopy(writable.get())) {
    case Held::Nothing:
        return KilledRecording::Empty;
    case Held::Unmended:
        return KilledRecording::LeftAsIs;
    case Held::Audio:
        break;
    }
    ::fchmod(fd, kRecordingMode);
    const QString name = RecordingName(copyName);
    for (int n = 1; n <= kLastOtherName; ++n) {
        const QByteArray kept = QFile::encodeName(n == 1 ? name : OtherName(name, n));
        if (!NameHolds(dirFd, copyName.constData(), fd))
            return KilledRecording::LeftAsIs;
        if (RenameWithoutReplacing(dirFd, copyName.constData(), dirFd, kept.constData())) {
            UnmarkRecording(fd);
            return KilledRecording::Kept;
        }
        if (errno != EEXIST)
            return KilledRecording::LeftAsIs;
    }
    return KilledRecording::LeftAsIs;
}
