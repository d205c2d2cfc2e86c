#pragma once
// The body shared by the fuzz targets of the text playlists: read any bytes,
// then write rows made of what was read.

#include "playlist/formats/TextPlaylist.h"
#include "playlist/formats/PlaylistEntry.h"

#include <cstddef>
#include <cstdint>

template <typename Read, typename Write>
int FuzzTextPlaylist(const uint8_t* data, size_t size, Read read, Write write)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const TextPlaylist list = read(bytes, QStringLiteral("/lists/"));
    PlaylistEntries rows;
    for (const ListedEntry& listed : list.entries) {
        PlaylistEntry row;
        row.title = listed.title;
        row.fileName = listed.path;
        rows.append(row);
    }
    write(rows);
    return 0;
}
