// The Options.dat record over any bytes: reading, and writing what was read
// over the old bytes, which must read back the same.

#include "common/records/OptionsRecord.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const OptionsRecord record = ParseOptionsRecord(bytes);
    const OptionsRecord back = ParseOptionsRecord(OverlayOptionsRecord(bytes, record));
    const bool same = back.Options == record.Options && back.PlaylistItems == record.PlaylistItems;
    // A folder longer than the field holds is cut when written.
    const bool folderFits = record.LastFolder.toUtf8().size() <= OptionsLayout::MaxLastFolderBytes;
    if (!same || (folderFits && back.LastFolder != record.LastFolder))
        __builtin_trap();
    return 0;
}
