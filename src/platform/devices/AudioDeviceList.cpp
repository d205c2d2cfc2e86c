#include "platform/devices/AudioDeviceList.h"

#include "platform/devices/AudioMode.h"

#include <QList>
#include <QMediaDevices>

namespace {

std::vector<AudioDeviceEntry> DefaultFirst(const QAudioDevice& preferred, const QList<QAudioDevice>& all)
{
    std::vector<AudioDeviceEntry> entries;
    if (!preferred.isNull())
        entries.push_back({preferred.description(), preferred, false});
    for (const QAudioDevice& device : all)
        if (device.id() != preferred.id())
            entries.push_back({device.description(), device, false});
    return entries;
}

std::vector<AudioDeviceEntry> ListDevices(const QString& nullName, bool output)
{
    switch (CurrentAudioMode()) {
    case AudioMode::None:
        return {};
    case AudioMode::Null:
        return {{nullName, QAudioDevice(), true}};
    case AudioMode::Real:
        break;
    }
    return output ? DefaultFirst(QMediaDevices::defaultAudioOutput(), QMediaDevices::audioOutputs())
                  : DefaultFirst(QMediaDevices::defaultAudioInput(), QMediaDevices::audioInputs());
}

}

std::vector<AudioDeviceEntry> ListOutputDevices()
{
    return ListDevices(QStringLiteral("Null output"), true);
}

std::vector<AudioDeviceEntry> ListInputDevices()
{
    return ListDevices(QStringLiteral("Null input"), false);
}
