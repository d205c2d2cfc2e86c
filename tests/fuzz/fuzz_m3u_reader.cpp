// The M3U reader over any bytes, and its writer over what it read.

#include "TextPlaylistFuzz.h"
#include "playlist/formats/M3uFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return FuzzTextPlaylist(data, size, ReadM3u, WriteM3u);
}
