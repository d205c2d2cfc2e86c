/*
 * Reads TUNEMILL_AUDIO trimmed and ignoring case; an unset or unknown value means real devices.
 */
#include "platform/devices/AudioMode.h"

#include <QByteArray>
#include <QtGlobal>

AudioMode CurrentAudioMode()
{
    const QByteArray value = qgetenv("TUNEMILL_AUDIO").trimmed().toLower();
    if (value == "null")
        return AudioMode::Null;
    if (value == "none")
        return AudioMode::None;
    return AudioMode::Real;
}
