/*
 * Zeroes hidden columns and gives a shown file name or format its fixed width. If the total then
 * falls short of the first five base widths' sum, the title and the folder widen to make up the
 * difference.
 */
#include "playlist/ColumnLayout.h"

#include <cstdint>

std::array<int, PlaylistColumnCount> PlaylistColumnWidths(const std::array<bool, PlaylistColumnChoices>& shown)
{
    enum { Title, Duration, Type, Size, Path, FileName, Format };
    std::array<int, PlaylistColumnCount> w = BasePlaylistColumnWidths;
    const int16_t fill = static_cast<int16_t>(w[Title] + w[Duration] + w[Type] + w[Size] + w[Path]);

    for (int c = Title; c <= Path; ++c)
        if (!shown[c])
            w[c] = 0;
    if (shown[FileName])
        w[FileName] = FileNameColumnWidth;
    if (shown[Format])
        w[Format] = FormatColumnWidth;
    int16_t sum = 0;
    for (int c = Title; c <= Format; ++c)
        sum = static_cast<int16_t>(sum + w[c]);
    // E.g. with all of the first five shown and the rest hidden, the sum is exactly
    // 165+38+40+47+70 = 360, so the base widths stand.
    if (sum >= fill)
        return w;

    const int middle = w[Duration] + w[Type] + w[Size];
    if (shown[Title]) {
        w[Title] = fill - (middle + w[Path]);
        if (w[Title] > fill * 0.5 && shown[Path])
            w[Title] = fill / 2;
    } else if (shown[Path]) {
        w[Path] = fill - (middle + w[Title]);
    }
    if (shown[Title] && shown[Path] && !shown[Duration] && !shown[Type] && !shown[Size])
        w[Title] = w[Path] = fill / 2;
    // E.g. with duration hidden, the title gets 360-(87+70) = 203, which is capped to 180. The
    // folder then takes 360-(87+180) = 93.
    if (w[Title] + middle + w[Path] < fill && shown[Path])
        w[Path] = fill - (middle + w[Title]);
    return w;
}
