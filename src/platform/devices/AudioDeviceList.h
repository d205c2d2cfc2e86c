#pragma once
// The sound devices the player and the recorder offer, by index: index 0 is
// the desktop's default device, the others follow in the sound server's
// order (its sinks for output; its sources for input, leaving out the
// monitors of its sinks, which record what is played rather than an input).
// In null mode there is one null device, in "none" mode none at all (see
// AudioMode.h). Each call asks the server afresh, so that a device plugged in
// or out meanwhile counts; without a server there is no device.

#include <QByteArray>
#include <QString>

#include <vector>

struct AudioDeviceEntry {
    QString name;
    QByteArray id;  // the server's name of the sink or source; empty for the null device
    bool isNull = false;
};

std::vector<AudioDeviceEntry> ListOutputDevices();
std::vector<AudioDeviceEntry> ListInputDevices();
