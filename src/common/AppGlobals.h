#pragma once
// Program-wide values shared by every window.

#include <QString>
#include <cstdint>

// "Tunemill " : the product name and one blank, as the minimised caption uses it.
extern const QString AppTitle;
// The version text compared by the live update and written into playlists.
extern const QString AppVersion;
extern const int32_t AppBuild;

// True from the first step of the start-up until its live-update rule has run;
// while it is true the update check reports nothing unless a newer version exists.
extern bool StartupUpdate;

// The program folder, without a trailing "/": $TUNEMILL_HOME when set, else the
// executable's folder when it is writable, else $XDG_DATA_HOME/tunemill (created).
// Computed on every call, so a test may move TUNEMILL_HOME between cases.
QString AppPath();

// A file of the program folder: AppPath() + "/" + name.
QString AppFile(const QString& name);
