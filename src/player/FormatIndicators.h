#pragma once
// Which sprites the sample-rate and bit-rate indicators show for a file's
// format text (AudioFile2::FormatString).

#include "common/skin/MainSheet.h"

#include <QString>

// 44,100 when the text holds "44,100" (exactly as written), else 22,050.
const MainSheet::IndicatorCell& RateIndicatorFor(const QString& formatString);
// The first of 64, 80, 112, 128, 192 and 256 whose "<n> KBPS" the text holds
// in any letter case, else NSTD.
const MainSheet::IndicatorCell& KbpsIndicatorFor(const QString& formatString);
