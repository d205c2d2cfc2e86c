#pragma once
// Shown last in the drive-access warnings of the ripper and the burner.
inline constexpr const char* kLinuxDriveAccessHint =
    "On Linux: your user must belong to the group that owns the drive (\"cdrom\" on Debian), and a disc the desktop has mounted must be unmounted first.";
