// The .kvp reader over any bytes: header, slots and the older-build conversion.

#include "playlist/formats/KvpFormat.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const PlaylistEntries entries = ReadKvp(bytes);
    // What was read must survive being written and read again.
    if (ReadKvp(WriteKvp(entries)).size() != entries.size())
        __builtin_trap();
    if (ReadKvpHeader(bytes).isOlderBuild())
        ConvertOlderKvp(bytes);
    return 0;
}
