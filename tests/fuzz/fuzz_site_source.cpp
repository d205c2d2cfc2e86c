// The conversion of a site text source over any bytes, onto an empty library
// and onto a small one whose records behind the new count must stay.

#include "web/SiteLibrary.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayView source(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QByteArray library = ConvertSiteSource({}, source);
    const int32_t count = SiteCountOf(library);
    if (count > SiteLayout::MaxSites || library.size() != SiteLayout::RecordOffset(count + 1))
        __builtin_trap();
    if (ReadSites(library).size() != count)
        __builtin_trap();

    static const QByteArray old = ConvertSiteSource({}, "##a\n**a\n((a\n##b\n((b\n");
    const QByteArray over = ConvertSiteSource(old, source);
    if (SiteCountOf(over) != count || over.size() < old.size())
        __builtin_trap();
    if (count < 2 && over.mid(900, 800) != old.mid(900, 800))
        __builtin_trap();
    return 0;
}
