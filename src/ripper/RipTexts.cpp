/*
 * Formatting and classification helpers for the ripper window that keep no state. Each one maps
 * grabber values (drive identity, media state, session count, track type, duration) to display
 * text or a DiscState, so they can be called in any order.
 */
#include "ripper/RipTexts.h"

#include "common/skin/EventsSheet.h"

#include <QStringLiteral>

#include <array>

QString DriveItemText(const QString& letter, const QString& vendor, const QString& product,
                      const QString& revision)
{
    return QLatin1Char('[') + letter + QStringLiteral("]  ") + vendor + QStringLiteral("  ") + product
           + QStringLiteral("  ") + revision;
}

DiscState DiscStateOf(int32_t mediaState, int16_t sessionCount)
{
    if (mediaState == 0)
        return DiscState::NoDisc;
    // The grabber lists no session on a disc it cannot read: the
    // unreadable disc is told before the empty one.
    if (mediaState == 2)
        return DiscState::Unrecognised;
    if (sessionCount < 1)
        return DiscState::Empty;
    return DiscState::Readable;
}

QString TrackRowName(int sessionIndex, int trackIndex, bool useTitle, const QString& title)
{
    if (useTitle && !title.isEmpty())
        return title;
    // Indices arrive 0-based and are shown 1-based: session 0, track 4 gives "Session1_Track5".
    return QStringLiteral("Session%1_Track%2").arg(sessionIndex + 1).arg(trackIndex + 1);
}

QString TrackTypeText(int32_t trackType)
{
    switch (trackType) {
    case 1: return QStringLiteral("AUDIO");
    case 2: return QStringLiteral("DATA (Mode 1)");
    case 3: return QStringLiteral("DATA (Mode 2)");
    case 4: return QStringLiteral("DATA (Mode 2, Form 1)");
    case 5: return QStringLiteral("DATA (Mode 2, Form 2)");
    default: return QString();
    }
}

QString TrackDurationText(int minutes, int seconds, int fraction)
{
    // Minutes are not padded, so (12, 5, 9) gives "12:05:009".
    return QStringLiteral("%1:%2:%3")
        .arg(minutes)
        .arg(seconds, 2, 10, QLatin1Char('0'))
        .arg(fraction, 3, 10, QLatin1Char('0'));
}

bool IsAudioTypeText(const QString& typeText)
{
    // A prefix test against the text TrackTypeText returns for type 1.
    return typeText.startsWith(QLatin1String("AUDIO"));
}
