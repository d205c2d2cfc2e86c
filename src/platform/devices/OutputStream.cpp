#include "platform/devices/OutputStream.h"

#include "platform/devices/NullOutputStream.h"
#include "platform/devices/QtOutputStream.h"

std::unique_ptr<OutputStream> OutputStream::Create(const AudioDeviceEntry& entry)
{
    if (entry.isNull)
        return std::make_unique<NullOutputStream>();
    return std::make_unique<QtOutputStream>(entry.device);
}
