/*
 * Reads a module's ELF header and program headers through its open descriptor. It refuses a file
 * that is not a native shared object, or whose program header table or segment bytes reach past
 * the file's size. It then scans the PT_NOTE segments for the stamp note and compares its bytes
 * with the expected stamp. The result is an empty string when the module is accepted, and a reason
 * phrase otherwise.
 */
#include "platform/modules/ModuleImage.h"

#include <algorithm>
#include <cstring>
#include <link.h>
#include <unistd.h>
#include <vector>

namespace {

using Header = ElfW(Ehdr);
using SegmentHeader = ElfW(Phdr);

// A note segment larger than this is no module of ours.
constexpr uint64_t kMaxNoteBytes = 64 * 1024;
constexpr unsigned char kNativeClass = sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32;

// pread may return fewer bytes than asked, so the loop continues; 0 at end of file or -1 on error
// fails the read.
bool ReadAt(int fd, void* into, uint64_t bytes, uint64_t offset)
{
    auto* out = static_cast<char*>(into);
    while (bytes > 0) {
        const ssize_t got = ::pread(fd, out, bytes, static_cast<off_t>(offset));
        if (got <= 0)
            return false;
        out += got;
        bytes -= static_cast<uint64_t>(got);
        offset += static_cast<uint64_t>(got);
    }
    return true;
}

// Whether [offset, offset + bytes) lies within a file of size bytes.
bool Within(uint64_t offset, uint64_t bytes, uint64_t size)
{
    // Compares against size - offset instead of adding, so that a huge offset + bytes cannot wrap
    // around.
    return offset <= size && bytes <= size - offset;
}

uint64_t AlignUp(uint64_t value, uint64_t alignment)
{
    // For example, 9 aligned to 4 gives 12.
    return (value + alignment - 1) / alignment * alignment;
}

enum class Stamp { Missing, Other, Ours };

// Our stamp note among the notes of one segment, if any.
Stamp StampIn(const std::vector<char>& notes, uint64_t alignment, const ModuleStamp& expected)
{
    uint64_t at = 0;
    while (notes.size() - at >= sizeof(ElfW(Nhdr))) {
        ElfW(Nhdr) note{};
        std::memcpy(&note, notes.data() + at, sizeof note);
        const uint64_t nameAt = at + sizeof note;
        const uint64_t stampAt = nameAt + AlignUp(note.n_namesz, alignment);
        const uint64_t next = stampAt + AlignUp(note.n_descsz, alignment);
        // A descriptor reaching past the segment ends the scan as Missing.
        if (stampAt > notes.size() || note.n_descsz > notes.size() - stampAt)
            return Stamp::Missing;
        // The name size is compared including its terminating zero.
        if (note.n_type == kModuleStampNoteType && note.n_namesz == sizeof kModuleNoteName
            && std::memcmp(notes.data() + nameAt, kModuleNoteName, sizeof kModuleNoteName) == 0) {
            return note.n_descsz == sizeof expected
                    && std::memcmp(notes.data() + stampAt, &expected, sizeof expected) == 0
                ? Stamp::Ours
                : Stamp::Other;
        }
        // Stops when the sum wrapped and the next offset did not advance.
        if (next <= at)
            break;
        at = next;
    }
    return Stamp::Missing;
}

}

QString ModuleImageRefusal(int fd, int64_t fileSize, const ModuleStamp& expected)
{
    // A negative size counts as 0 and so fails the header check below.
    const uint64_t size = fileSize < 0 ? 0 : static_cast<uint64_t>(fileSize);
    Header header{};
    if (size < sizeof header || !ReadAt(fd, &header, sizeof header, 0)
        || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0)
        return QStringLiteral("is not a module (no ELF file)");
    if (header.e_ident[EI_CLASS] != kNativeClass)
        return QStringLiteral("is not a module of this machine");
    if (header.e_type != ET_DYN || header.e_phentsize != sizeof(SegmentHeader) || header.e_phnum == 0)
        return QStringLiteral("is not a module (no shared object)");
    const uint64_t tableBytes = uint64_t{header.e_phnum} * sizeof(SegmentHeader);
    if (!Within(header.e_phoff, tableBytes, size))
        return QStringLiteral("is cut short (%1 bytes, before the end of its program headers)").arg(size);
    std::vector<SegmentHeader> segments(header.e_phnum);
    if (!ReadAt(fd, segments.data(), tableBytes, header.e_phoff))
        return QStringLiteral("could not be read");
    uint64_t needed = 0;
    // needed is the furthest segment end; on overflow it saturates, so the file counts as too
    // short.
    for (const SegmentHeader& segment : segments)
        if (segment.p_offset > UINT64_MAX - segment.p_filesz)
            needed = UINT64_MAX;
        else
            needed = std::max<uint64_t>(needed, segment.p_offset + segment.p_filesz);
    if (needed > size)
        return QStringLiteral("is cut short (%1 bytes, where its segments need %2)").arg(size).arg(needed);

    for (const SegmentHeader& segment : segments) {
        // Oversized notes are skipped, not read.
        if (segment.p_type != PT_NOTE || segment.p_filesz > kMaxNoteBytes)
            continue;
        std::vector<char> notes(segment.p_filesz);
        if (!ReadAt(fd, notes.data(), notes.size(), segment.p_offset))
            return QStringLiteral("could not be read");
        // Note entries are aligned to 8 only when the segment says 8; otherwise they are aligned
        // to 4.
        switch (StampIn(notes, segment.p_align == 8 ? 8 : 4, expected)) {
        case Stamp::Ours:
            // An empty string means the module is accepted.
            return {};
        case Stamp::Other:
            return QStringLiteral("is of another build");
        case Stamp::Missing:
            break;
        }
    }
    return QStringLiteral("is of another build (it carries no build stamp)");
}
