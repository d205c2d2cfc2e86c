#include "platform/devices/OutputStream.h"

#include "platform/devices/NullOutputStream.h"
#include "platform/devices/PulseOutputStream.h"

std::unique_ptr<OutputStream> OutputStream::Create(const AudioDeviceEntry& entry)
{
    if (entry.isNull)
        return std::make_unique<NullOutputStream>();
    // The device list's ids are the sound server's names of its sinks.
    return std::make_unique<PulseOutputStream>(entry.id);
}
