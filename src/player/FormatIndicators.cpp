/*
 * Maps a format text to the rate and bit-rate indicator cells by substring search.
 */
#include "player/FormatIndicators.h"

#include <iterator>

const MainSheet::IndicatorCell& RateIndicatorFor(const QString& formatString)
{
    // A case-sensitive match on the 44,100 cell's text; anything else shows 22,050.
    return formatString.contains(QLatin1String(MainSheet::Rate44100.reads)) ? MainSheet::Rate44100
                                                                            : MainSheet::Rate22050;
}

const MainSheet::IndicatorCell& KbpsIndicatorFor(const QString& formatString)
{
    const QString upper = formatString.toUpper();
    // The last cell is the fallback and is never searched for.
    const auto last = std::prev(std::end(MainSheet::KbpsCells));
    // Cells are tried in table order, and the first whose text plus " KBPS" appears wins.
    for (auto cell = std::begin(MainSheet::KbpsCells); cell != last; ++cell)
        if (upper.contains(QString::fromLatin1(cell->reads) + QLatin1String(" KBPS")))
            return *cell;
    return *last;
}
