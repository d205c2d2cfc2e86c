#pragma once
// Extended M3U: "#EXTM3U", then per entry "#EXTINF:<seconds>,<title>" and
// the path on the next line.

#include "playlist/formats/PlaylistEntry.h"
#include "playlist/formats/TextPlaylist.h"

#include <QByteArray>

// playlistFolder ends in "/"; relative entries are taken inside it.
TextPlaylist ReadM3u(QByteArrayView bytes, const QString& playlistFolder);
QByteArray WriteM3u(const PlaylistEntries& entries);
