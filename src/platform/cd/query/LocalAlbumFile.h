#pragma once
// The local album file cdgrabber.ini: a Qt INI file with one section per
// disc, named by its FreeDB disc ID ("a50d0c0b"), holding Artist, Album,
// Genre, Year, Tracks and Track1..TrackN. Saving replaces one section through
// a temporary file renamed over the old one; a file that does not read as
// INI text is left untouched and reported.

#include "AlbumInfo.h"

#include <QString>

enum class LocalAlbumResult { Found, Missing, Damaged };

LocalAlbumResult ReadLocalAlbum(const QString& path, const QString& discId, AlbumInfo& info, QString& error);
bool SaveLocalAlbum(const QString& path, const QString& discId, const AlbumInfo& info, QString& error);
