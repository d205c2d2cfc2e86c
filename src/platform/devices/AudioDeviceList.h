#pragma once
// The sound devices the player and the recorder offer, by index: index 0 is
// the desktop's default device, the others follow in Qt's order. In null mode
// there is one null device, in "none" mode none at all (see AudioMode.h).

#include <QAudioDevice>
#include <QString>

#include <vector>

struct AudioDeviceEntry {
    QString name;
    QAudioDevice device;  // a null QAudioDevice for the null device
    bool isNull = false;
};

std::vector<AudioDeviceEntry> ListOutputDevices();
std::vector<AudioDeviceEntry> ListInputDevices();
