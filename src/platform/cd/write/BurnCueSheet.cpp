/*
 * Formats cue sheet text for audio tracks: CueFileLine names the BIN, CueSessionLines walks the
 * tracks with a running sector position, and CueTime turns each position into mm:ss:ff.
 */
#include "BurnCueSheet.h"

#include "DiscLayout.h"

QString CueFileLine(const QString& bin)
{
    return QStringLiteral("FILE \"%1\" BINARY\n").arg(bin);
}

QString CueTime(int64_t sectors)
{
    // At CD audio's 75 sectors a second, 4,575 sectors give 01:01:00; minutes are padded to two
    // digits but not capped.
    const int64_t frames = sectors % kCdSectorsPerSecond;
    const int64_t seconds = sectors / kCdSectorsPerSecond;
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'))
        .arg(frames, 2, 10, QLatin1Char('0'));
}

QString CueSessionLines(const std::vector<BurnImageTrack>& tracks, int session, int firstNumber, int64_t startSector)
{
    QString text = QStringLiteral("REM SESSION %1\n").arg(session, 2, 10, QLatin1Char('0'));
    int64_t at = startSector;
    int number = firstNumber;
    for (const BurnImageTrack& track : tracks) {
        text += QStringLiteral("  TRACK %1 AUDIO\n").arg(number++, 2, 10, QLatin1Char('0'));
        // Starting at 0, a 1,000-sector track followed by one with a 150-sector gap gives INDEX 00
        // at 1000 and INDEX 01 at 1150.
        if (track.gapSectors > 0)
            text += "    INDEX 00 " + CueTime(at) + "\n";
        at += track.gapSectors;
        text += "    INDEX 01 " + CueTime(at) + "\n";
        at += track.sectors;
    }
    return text;
}
