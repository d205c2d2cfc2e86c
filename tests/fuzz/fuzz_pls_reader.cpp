// The PLS reader over any bytes, and its writer over what it read.

#include "TextPlaylistFuzz.h"
#include "playlist/formats/PlsFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return FuzzTextPlaylist(data, size, ReadPls, WritePls);
}
