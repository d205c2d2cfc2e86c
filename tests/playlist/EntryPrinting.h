/*
 * Gives gtest a one-line form of a PlaylistEntry, so a failed comparison of entries prints each
 * field, including the joined path, instead of raw bytes.
 */
#pragma once
// Readable test failures for playlist entries.

#include "playlist/formats/PlaylistEntry.h"

#include <ostream>

inline void PrintTo(const PlaylistEntry& e, std::ostream* out)
{
    *out << "{" << e.title.toStdString() << " | " << e.duration.toStdString() << " | "
         << e.type.toStdString() << " | " << e.size.toStdString() << " | " << e.path().toStdString()
         << " | " << e.format.toStdString() << " | " << (e.selected ? "selected" : "-") << "}";
}
