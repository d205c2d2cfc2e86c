#pragma once
// PLS version 2: "[playlist]", then per entry the lines File<n>=, Title<n>=
// and Length<n>=, then NumberOfEntries= and Version=2.

#include "playlist/formats/PlaylistEntry.h"
#include "playlist/formats/TextPlaylist.h"

#include <QByteArray>

// playlistFolder ends in "/"; relative entries are taken inside it.
TextPlaylist ReadPls(QByteArrayView bytes, const QString& playlistFolder);
QByteArray WritePls(const PlaylistEntries& entries);
