/*
 * Maps a disc-type number to its display name by indexing a fixed table of nine names.
 */
#include "common/records/DiscTypeText.h"

#include <array>

std::optional<QString> DiscTypeText(int32_t discType)
{
    static const std::array<const char*, 9> texts = {"CD-ROM", "CD-R",   "CD-RW",  "DVD-ROM", "DVD+R",
                                                     "DVD+RW", "DVD-R",  "DVD-RW", "DVD-RAM"};
    // The signed range check runs before the size_t index is formed, so a negative value never
    // wraps around.
    if (discType < 0 || discType >= int32_t(texts.size()))
        return std::nullopt;
    return QString::fromLatin1(texts[size_t(discType)]);
}
