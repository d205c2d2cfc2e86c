#pragma once
// One playlist row as the playlist files carry it: the title (the row text
// without its number) and the cells the files store. The row number, the bold
// mark and the sort key belong to the list view and are not stored.

#include <QList>
#include <QString>

struct PlaylistEntry {
    QString title;
    QString duration;  // cell 1, "m:ss"
    QString type;      // cell 2, the lower-case extension ("mp3")
    QString size;      // cell 3, megabytes with one decimal and "m" ("3.7m")
    QString folder;    // cell 4, ends in "/"
    QString fileName;  // cell 5
    QString format;    // cell 6, the probe's format text
    bool selected = false;

    QString path() const { return folder + fileName; }
    // The whole seconds of the duration cell, as the text formats write them.
    qint32 seconds() const;

    bool operator==(const PlaylistEntry&) const = default;
};

using PlaylistEntries = QList<PlaylistEntry>;
