#include "player/FormatIndicators.h"

#include <iterator>

const SkinSheet::IndicatorCell& RateIndicatorFor(const QString& formatString)
{
    return formatString.contains(QLatin1String(SkinSheet::Rate44100.reads)) ? SkinSheet::Rate44100
                                                                            : SkinSheet::Rate22050;
}

const SkinSheet::IndicatorCell& KbpsIndicatorFor(const QString& formatString)
{
    const QString upper = formatString.toUpper();
    const auto last = std::prev(std::end(SkinSheet::KbpsCells));
    for (auto cell = std::begin(SkinSheet::KbpsCells); cell != last; ++cell)
        if (upper.contains(QString::fromLatin1(cell->reads) + QLatin1String(" KBPS")))
            return *cell;
    return *last;
}
