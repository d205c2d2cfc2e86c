#pragma once
// Flushes a file or a folder to the disk (fsync), so that what a later
// rename makes current is on the disk before the rename is: after a power
// loss the old state or the new one is found, never a new name over data
// that never reached the disk. A folder is flushed for the names it holds.

#include <QString>

// False with error (the system's words) when the flush failed.
bool FlushToDisk(const QString& path, QString* error = nullptr);
