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

// The program folder, without a trailing "/": $TUNEMILL_HOME when set, else
// $XDG_DATA_HOME/tunemill (~/.local/share/tunemill), created when missing.
// Computed on every call, so a test may move TUNEMILL_HOME between cases.
QString AppPath();
// The same folder's path, without creating it.
QString ProgramFolderLocation();

// A file of the program folder: AppPath() + "/" + name.
QString AppFile(const QString& name);

// The single-instance lock (SingleInstance.h): AppFile("tunemill.lock"),
// beside the data it guards.
QString InstanceLockPath();

// The user's music folder, without a trailing "/": XDG_MUSIC_DIR of the
// desktop's user folders, else ~/Music. Not created here: the first rip into
// it creates it. Where the ripper would otherwise fall back to the program
// folder or a drive's root, it uses this.
QString UserMusicFolder();
