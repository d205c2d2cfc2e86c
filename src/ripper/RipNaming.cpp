#include "ripper/RipNaming.h"

#include "common/records/AppGlobals.h"
#include "platform/cd/device/CdDisc.h"
#include "platform/files/FolderProbe.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>

namespace {

// The longest name of a ripped file, in bytes: its temporary copy while it is
// written and tagged ("." + name + ".XXXXXX") must fit the 255 bytes that
// file systems allow.
constexpr int kNameBytes = 255 - 8;
// Probe names tried beside files of the user that hold the probe's name.
constexpr int kProbeNames = 100;

bool ReplacedInName(QChar c)
{
    static const QString forbidden = QStringLiteral("\"<>|/\\*?");
    return forbidden.contains(c) || c.category() == QChar::Other_Control;
}

}

QString RipExtension(int outFormat)
{
    switch (outFormat) {
    case 2: return QStringLiteral(".mp3");
    case 3: return QStringLiteral(".wma");
    case 4: return QStringLiteral(".ogg");
    default: return QStringLiteral(".wav");
    }
}

QString RipFileName(const QString& name, const QString& fallback, const QString& suffix, const QString& extension)
{
    QString base = name.trimmed().isEmpty() ? fallback : name;
    for (QChar& c : base)
        if (ReplacedInName(c))
            c = QLatin1Char('-');
    // A name beginning with "." would be a hidden file, which file managers
    // and our own file checks pass over.
    for (QChar& c : base) {
        if (c != QLatin1Char('.'))
            break;
        c = QLatin1Char('-');
    }
    const int room = kNameBytes - int((suffix + extension).toUtf8().size());
    while (!base.isEmpty() && base.toUtf8().size() > room) {
        base.chop(1);
        if (!base.isEmpty() && base.back().isHighSurrogate())
            base.chop(1);
    }
    return base + suffix + extension;
}

QString RefusedOverwriteSuffix(int n)
{
    return n <= 1 ? QStringLiteral("-new") : QStringLiteral("-new%1").arg(n);
}

QString ProbeOutputFolder(const QString& folderBox)
{
    // An empty box means the user's music folder, which is made with its
    // parents when missing, as it is when the box names it; any other
    // folder is made one level deep.
    const QString box = folderBox.isEmpty() ? UserMusicFolder() : folderBox;
    const bool music = QDir::cleanPath(box) == UserMusicFolder();
    const QString folder = box.endsWith(QLatin1Char('/')) ? box : box + QLatin1Char('/');
    if (!QFileInfo(folder).isDir() && !(music ? QDir().mkpath(folder) : QDir().mkdir(folder)))
        return QString();
    const bool takes = FolderTakesNewFile(folder, [](int n) {
        return n == 0 ? QStringLiteral("temptemp.ddd") : QStringLiteral("temptemp%1.ddd").arg(n);
    }, kProbeNames);
    return takes ? folder : QString();
}

QString RowPercentText(double percent)
{
    QString text = QString::number(percent, 'f', 2);
    if (text.startsWith(QLatin1String("0.")))
        text.remove(0, 1);
    return text + QLatin1Char('%');
}

double OverallPercent(double percent, int ordinal, int count)
{
    if (count <= 0)
        return 0;
    return (percent + 100.0 * (ordinal - 1)) / count;
}

QString CompleteText(double overall)
{
    return QStringLiteral("Complete: ") + QString::number(overall, 'f', 2) + QLatin1Char('%');
}

double GrabSpeed(int32_t trackSectors, int64_t elapsedMs)
{
    const double trackMs = 1000.0 * trackSectors / kCdSectorsPerSecond;
    return trackMs / double(std::max<int64_t>(1, elapsedMs));
}

QString GrabSpeedRow(double speed, int64_t elapsedSeconds)
{
    const int64_t h = elapsedSeconds / 3600, m = elapsedSeconds / 60 % 60, s = elapsedSeconds % 60;
    return QStringLiteral("Grab speed %1x, time elapsed (hh:mm:ss): %2:%3:%4")
        .arg(QString::number(speed, 'f', 1))
        .arg(h, 2, 10, QLatin1Char('0'))
        .arg(m, 2, 10, QLatin1Char('0'))
        .arg(s, 2, 10, QLatin1Char('0'));
}

QString TracksNotRippedText(const QStringList& names, int count)
{
    QStringList quoted;
    for (const QString& name : names)
        quoted << QLatin1Char('\'') + name + QLatin1Char('\'');
    return QStringLiteral("%1 of %2 tracks were not ripped: ").arg(names.size()).arg(count) + quoted.join(", ");
}
