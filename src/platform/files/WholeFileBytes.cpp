/*
 * Reads a regular file whole into an anonymous private mapping whose length is rounded up to a
 * multiple of 2 MiB and hinted for huge pages. The result owns that mapping and unmaps it on
 * destruction or move-assignment, while a moved-from object holds none.
 */
#include "platform/files/WholeFileBytes.h"

#include <QFile>

#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// 2 << 20 = 2 MiB; the mapping's length is always a multiple of it.
constexpr std::size_t HugePage = std::size_t(2) << 20;

// Closes the descriptor it was given, if valid, when it leaves scope, so every early return closes
// the file.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// Reads up to room bytes; the count read (short at the file's end), or -1.
qsizetype ReadFully(int fd, char* into, std::size_t room)
{
    std::size_t done = 0;
    while (done < room) {
        const ssize_t got = ::read(fd, into + done, room - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return -1;
        // End of file: a count short of room tells the caller the file did not grow.
        if (got == 0)
            break;
        done += std::size_t(got);
    }
    return qsizetype(done);
}

}

std::optional<WholeFileBytes> WholeFileBytes::read(const QString& path, qint64 largest)
{
    const Descriptor file(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC));
    struct stat facts {};
    if (file.get() < 0 || ::fstat(file.get(), &facts) != 0 || !S_ISREG(facts.st_mode) || facts.st_size > largest)
        return std::nullopt;
    // Room for one byte beyond the size: a file that grew since it was
    // looked at is being written, and reads as nothing rather than cut.
    const std::size_t room = std::size_t(facts.st_size) + 1;
    // Rounds up: a 3 MiB file needs room 3 MiB + 1 and gets a 4 MiB mapping; an empty file needs 1
    // byte and gets 2 MiB.
    const std::size_t capacity = (room + HugePage - 1) / HugePage * HugePage;
    void* memory = ::mmap(nullptr, capacity, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED)
        return std::nullopt;
    ::madvise(memory, capacity, MADV_HUGEPAGE);  // a hint; without it the pages are small
    // Owned from here on, so either failed return below unmaps the memory.
    WholeFileBytes whole(static_cast<char*>(memory), capacity, 0);
    const qsizetype got = ReadFully(file.get(), whole.data_, room);
    if (got < 0 || std::size_t(got) == room)
        return std::nullopt;
    whole.size_ = got;
    return whole;
}

WholeFileBytes::WholeFileBytes(WholeFileBytes&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), capacity_(std::exchange(other.capacity_, 0)),
      size_(std::exchange(other.size_, 0))
{
}

WholeFileBytes& WholeFileBytes::operator=(WholeFileBytes&& other) noexcept
{
    // A self-move would otherwise unmap the very memory it keeps.
    if (this != &other) {
        release();
        data_ = std::exchange(other.data_, nullptr);
        capacity_ = std::exchange(other.capacity_, 0);
        size_ = std::exchange(other.size_, 0);
    }
    return *this;
}

WholeFileBytes::~WholeFileBytes()
{
    release();
}

void WholeFileBytes::release()
{
    // A capacity of zero marks no mapping, so a moved-from or released object is never unmapped
    // twice.
    if (capacity_ != 0)
        ::munmap(data_, capacity_);
    data_ = nullptr;
    capacity_ = 0;
    size_ = 0;
}
