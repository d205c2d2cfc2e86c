// The site library reader and the index edit over any bytes.

#include "web/SiteLibrary.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QList<SiteRecord> sites = ReadSites(bytes);
    if (sites.size() != SiteCountOf(bytes) || qsizetype(sites.size()) * 800 + 100 > qMax<qsizetype>(size, 100))
        __builtin_trap();
    for (const SiteRecord& site : sites) {
        SiteIndexText(site);
        SiteIntroText(site);
        SiteIntroductionText(site);
        SiteNumberText(site.RN);
    }
    // An edit of a counted record changes five bytes and nothing else.
    if (!sites.isEmpty()) {
        const std::optional<QByteArray> edited = WithSiteIndex(bytes, int32_t(sites.size()), sites.first().Name);
        if (!edited || edited->size() != bytes.size())
            __builtin_trap();
    }
    return 0;
}
