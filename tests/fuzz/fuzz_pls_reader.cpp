// The PLS reader over any bytes, and its writer over what it read.

#include "playlist/formats/PlsFormat.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const TextPlaylist list = ReadPls(bytes, QStringLiteral("/lists/"));
    PlaylistEntries rows;
    for (const ListedEntry& listed : list.entries) {
        PlaylistEntry row;
        row.title = listed.title;
        row.fileName = listed.path;
        rows.append(row);
    }
    WritePls(rows);
    return 0;
}
