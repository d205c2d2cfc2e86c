// The Conpath.dat reader over any bytes.

#include "common/records/ConPathRecord.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const ConPathRecord record = ParseConPathRecord(bytes);
    // What was read must survive being written over the same bytes and read again.
    if (!(ParseConPathRecord(OverlayConPathRecord(bytes, record)) == record))
        __builtin_trap();
    return 0;
}
