#pragma once
// Program-folder files that let a test start the main window quietly.

#include "common/records/UpdateSettings.h"

// Marks the first-run Live Update dialog as shown and automatic checks off,
// so that the start-up opens no dialog and fetches nothing.
inline void SkipFirstRunLiveUpdate()
{
    UpdateSettings settings;
    settings.Shown = 1;
    WriteUpdateSettings(settings);
}
