#pragma once
// The record of associateupdate.src: the live update's two settings, shared by
// the start-up and the Live Update dialog. This module alone knows its layout.

#include <QString>
#include <cstdint>

struct UpdateSettings {
    int16_t AutoCheck = 0;  // -1 check for a newer version at every start-up, 0 not
    int16_t Shown = 0;      // 0 in a new file; 1 once the dialog was shown or its box clicked
};

// AppPath + "/associateupdate.src".
QString UpdateSettingsPath();

// A missing, unreadable or short file reads as 0 and 0.
UpdateSettings ReadUpdateSettings(const QString& path = UpdateSettingsPath());

// Writes the record into the file and touches no other byte: a shorter file is
// extended with zeros to end just after the record. The file is replaced whole
// through a temporary copy; false (and the old file unchanged) on failure.
bool WriteUpdateSettings(const UpdateSettings& record,
                         const QString& path = UpdateSettingsPath());
