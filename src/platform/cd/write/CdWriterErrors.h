#pragma once
// The error codes AudioCDWriter2 raises through ErrorEx. The burner keeps
// NoRecorder and UserAbort silent; every other code comes with a text.

#include <cstdint>

namespace CdWriterError {
constexpr int32_t NoRecorder = -101;       // the bus scan found no usable recorder
constexpr int32_t UserAbort = -104;        // AbortWrite, or the recorder released during a write
constexpr int32_t NoDisc = -110;           // the recorder holds no disc, or one it cannot read
constexpr int32_t Busy = -111;             // another operation runs
constexpr int32_t NotWritable = -112;      // the disc is closed, or of a kind this recorder cannot write
constexpr int32_t EmptyLayout = -113;      // no track in the layout
constexpr int32_t OverCapacity = -114;     // the layout does not fit the free space of the disc
constexpr int32_t BadTrack = -115;         // a track file is missing or does not decode (text: its path)
constexpr int32_t NoTempSpace = -116;      // the temporary folder cannot hold the analysed image
constexpr int32_t WriteFailed = -117;      // the recorder failed during the write (text: its reason)
constexpr int32_t NotErasable = -118;      // the disc is not rewritable
constexpr int32_t NoSimulation = -119;     // a test write on a recorder that cannot simulate
constexpr int32_t EraseFailed = -120;      // the recorder failed during the erase
constexpr int32_t NoDrive = -121;          // no recorder is selected
}
