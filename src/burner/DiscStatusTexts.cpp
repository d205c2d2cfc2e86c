/*
 * Turns the writer's disc facts into the five status panel texts and the bar widths, and reads the
 * estimated-size panel back as whole megabytes. ReadDiscPanels fills every panel after a disc
 * read. SpacePanels redoes only the used and estimated panels and the bars, keeping the rest of
 * what is shown. Both take sizes through megabytes and bar widths through StatusBarWidths.
 * ExceedsCdSize reads back with PanelMegabytes the text that MegabyteText wrote.
 */
#include "burner/DiscStatusTexts.h"

#include <QRegularExpression>

#include <cmath>

namespace {

constexpr double BytesPerMB = 1024.0 * 1024.0;
// A disc that reports no capacity is scaled as this many MB, so the bars still get a width.
constexpr double NoCapacityMB = 702.0;
constexpr int64_t CdLimitMB = 650;

double megabytes(int64_t bytes) { return double(bytes) / BytesPerMB; }

}

QString DiscStatusText(int status)
{
    static const char* const names[] = {"Blank", "Open", "Closed", "Unknown"};
    // A code outside 0..3 gives an empty string instead of reading past the table.
    return status >= 0 && status <= 3 ? QString::fromLatin1(names[status]) : QString();
}

double AtipSizeMB(int64_t capacityBytes)
{
    const double mb = megabytes(capacityBytes);
    // Example: 0 bytes gives 702.0; 734003200 bytes gives exactly 700.0.
    return mb == 0 ? NoCapacityMB : mb;
}

QString MegabyteText(int64_t bytes)
{
    // asprintf formats in the C locale: "." whatever the user's locale.
    return QString::asprintf("%.3f MB", megabytes(bytes));
}

QString CapacityText(double mb)
{
    // Width 6 with zero fill: 702.0 gives "702.00Mb" and 0 gives "000.00Mb".
    return QString::asprintf("%06.2fMb", mb);
}

std::optional<BarWidths> StatusBarWidths(int64_t usedBytes, int64_t estimatedBytes, double atipMB,
                                         int discBarWidth)
{
    // Written as a negation so that a NaN size also gives no bars.
    if (!(atipMB > 1))
        return std::nullopt;
    BarWidths bars;
    const double used = megabytes(usedBytes) / atipMB * discBarWidth;
    // Example with a 300 px disc bar and a 700 MB disc: 350 MB used gives 150, while 800 MB gives
    // 342.9, which is cut to 300. The estimated width is capped at 1e6 before rounding so the int
    // cast stays in range.
    bars.used = used > discBarWidth ? discBarWidth : int(std::lround(used));
    bars.estimated = int(std::lround(std::min(megabytes(estimatedBytes) / atipMB * discBarWidth, 1e6)));
    return bars;
}

DiscPanels ReadDiscPanels(const DiscFacts& facts, int discBarWidth)
{
    DiscPanels out;
    const double atip = AtipSizeMB(facts.capacity);
    // With these defaults, an early return shows empty type and status, "0" for both sizes and
    // "000.00Mb" for capacity.
    out.panel = {QString(), QString(), QStringLiteral("0"), QStringLiteral("0"), CapacityText(0)};
    out.bars = StatusBarWidths(facts.used, facts.estimated, atip, discBarWidth);
    // With no disc or an unrecognised one, only panel 1 is set; the bars still use the 702 MB
    // scale when capacity is 0.
    if (facts.mediaState == 0 || facts.mediaState == 2) {
        out.panel[0] = facts.mediaState == 0 ? QStringLiteral("No disc") : QStringLiteral("Unrecognized disc");
        return out;
    }
    out.panel[0] = DiscTypeText(facts.discType).value_or(QString());
    out.writable = facts.discType == 1 || facts.discType == 2;
    out.panel[1] = DiscStatusText(facts.discStatus);
    // An unknown status zeroes both bars and leaves the space panels at their defaults.
    if (facts.discStatus == 3) {
        out.bars = BarWidths{};
        return out;
    }
    // Capacity is shown only for a writable disc that reports one; otherwise it stays at
    // "000.00Mb".
    if (out.writable && facts.capacity != 0)
        out.panel[4] = CapacityText(atip);
    out.panel[2] = MegabyteText(facts.used);
    out.panel[3] = MegabyteText(facts.estimated);
    return out;
}

DiscPanels SpacePanels(const DiscPanels& shown, const DiscFacts& facts, int discBarWidth)
{
    DiscPanels out = shown;
    // With a capacity of 1 MB or less, the bars already shown are kept. Panels 1, 2 and 5 always
    // come from shown.
    if (auto bars = StatusBarWidths(facts.used, facts.estimated, AtipSizeMB(facts.capacity), discBarWidth))
        out.bars = bars;
    else
        out.bars = shown.bars;
    out.panel[2] = MegabyteText(facts.used);
    out.panel[3] = MegabyteText(facts.estimated);
    return out;
}

int64_t PanelMegabytes(const QString& panel)
{
    static const QRegularExpression number(QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)"));
    // Cuts the last three characters, which are the " MB" that MegabyteText adds; a shorter string
    // becomes empty and reads 0. Example: "650.500 MB" gives 650.5, which rounds to 650; "651.500
    // MB" rounds to 652.
    const QRegularExpressionMatch match = number.match(panel.left(std::max<qsizetype>(0, panel.size() - 3)));
    if (!match.hasMatch())
        return 0;
    // rint rounds to the even neighbour in the default rounding mode.
    return int64_t(std::rint(match.captured(0).trimmed().toDouble()));
}

bool ExceedsCdSize(const QString& estimatedPanel)
{
    // Strictly greater, so a panel reading 650 does not ask the question.
    return PanelMegabytes(estimatedPanel) > CdLimitMB;
}
