// The live update's version text over any bytes, as the server might send it.

#include "web/VersionText.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    ReadWholeNumber(text);
    const int32_t newest = NewestVersionNumber(text);
    VersionTextOf(newest);
    if (!text.isEmpty()) {
        // Against an old and a new local number, so that both readings run.
        ReadVersionText(text, 0);
        ReadVersionText(text, LocalVersionNumber(QStringLiteral("V9.99"), 99999));
    }
    return 0;
}
