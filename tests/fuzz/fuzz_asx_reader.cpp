// The ASX reader over any bytes, and its writer over what it read.

#include "playlist/formats/AsxFormat.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const TextPlaylist list = ReadAsx(bytes, QStringLiteral("/lists/"));
    PlaylistEntries rows;
    for (const ListedEntry& listed : list.entries) {
        PlaylistEntry row;
        row.title = listed.title;
        row.fileName = listed.path;
        rows.append(row);
    }
    WriteAsx(rows);
    return 0;
}
