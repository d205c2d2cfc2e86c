// The image drive's cue sheet check over any text.

#include "platform/cd/virtual/CueSheetCheck.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray text(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    CueSheetFacts facts;
    const QString error = CheckCueSheet(text, QStringLiteral("disc.cue"), facts);
    // A sheet that passes gives each track its mode and session, and a disc
    // that is neither blank nor unreadable has tracks and its BIN's name.
    if (error.isEmpty() && facts.trackModes.size() != facts.trackSessions.size())
        __builtin_trap();
    if (error.isEmpty() && !facts.blank && !facts.unrecognised && (facts.trackModes.empty() || facts.binName.isEmpty()))
        __builtin_trap();
    return 0;
}
