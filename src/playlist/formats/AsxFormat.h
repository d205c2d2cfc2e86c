#pragma once
// ASX 3.0 (".asx", ".wax", ".wvx"), read line by line: an <Entry> line opens
// an entry, </Entry> closes it, and the Title, Ref, Duration and Param lines
// between give its facts.

#include "playlist/formats/PlaylistEntry.h"
#include "playlist/formats/TextPlaylist.h"

#include <QByteArray>

// playlistFolder ends in "/"; relative Ref entries are taken inside it.
// An entry is listed when its path holds a "/"; it is complete when it has a
// title, a duration and a size besides.
TextPlaylist ReadAsx(QByteArrayView bytes, const QString& playlistFolder);
// Titles and paths only: the reader of such a file probes every entry.
QByteArray WriteAsx(const PlaylistEntries& entries);
