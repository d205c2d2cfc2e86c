/*
 * Formats a byte count as locale-grouped whole kilobytes, e.g. 1,536,000 bytes gives "1,500 KB",
 * right-justified.
 */
#include "common/records/KilobyteText.h"

QString KilobyteText(qint64 bytes, const QLocale& locale)
{
    const qint64 kilobytes = bytes < 0 ? 0 : bytes / 1024;
    return (locale.toString(kilobytes) + QStringLiteral(" KB")).rightJustified(11, QLatin1Char(' '));
}
