/*
 * Formats the disc-information and recorder dialogs' values and places the write dialog relative
 * to the burner's window, each function depending only on its arguments.
 */
#include "DriveDialogTexts.h"

#include "platform/ui/Twips.h"

namespace {

double Megabytes(int64_t bytes)
{
    return double(bytes) / 1024 / 1024;
}

}

QString DiscInfoTotalText(int64_t bytes)
{
    // The width of 6 includes the point: 12.5 MB gives "012.50".
    return QStringLiteral("%1 MB").arg(Megabytes(bytes), 6, 'f', 2, QLatin1Char('0'));
}

QString RecorderRowText(const QString& vendor, const QString& product, const QString& revision)
{
    return " " + vendor + "  " + product + "  " + revision;
}

QString RecorderBufferText(int32_t bytes)
{
    return QString::number(Megabytes(bytes), 'f', 1) + " MB";
}

QString BurnProofText(bool burnProof)
{
    return burnProof ? QStringLiteral("Yes") : QStringLiteral("No");
}

QPoint WriteDialogPlace(const QRect& burner, const QSize& dialog)
{
    const int insetX = TwipsToPixelsX(300);
    const int belowY = TwipsToPixelsY(300);
    // The x value puts the dialog's right edge inside the burner's. The y value adds the offset,
    // so the dialog hangs below the burner's bottom edge.
    return {burner.x() + burner.width() - dialog.width() - insetX, burner.y() + burner.height() - dialog.height() + belowY};
}
