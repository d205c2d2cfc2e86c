#pragma once
// Leftovers of killed jobs beside a user's files of similar names, for the
// tests of the sweeps that remove them: each "ours" entry carries the mark of
// a process that has ended, each "theirs" entry is a name a user (or a job
// still running) may hold.

#include "platform/files/LeftoverSweep.h"

#include <QString>
#include <QStringList>

// The id of a process that surely ended: a child that was waited for.
qint64 EndedProcessId();

struct Leftovers {
    QStringList ours;    // must go
    QStringList theirs;  // must stay
    // Of the names planted, those still in the folder.
    QStringList remaining(const QString& folder) const;
};

// Plants, in folder, the killed copies of a file named target (a hidden
// output copy; in a folder that holds our folders, a work folder with a file
// inside) and the look-alikes that must stay: unmarked copies, names with
// more or less than the mark, a running job's copy, unhidden marked files
// (a user's "notes.tm<id>-backup", QSettings' lock and save copies) and,
// beside a user's files, a marked folder (a user's "album.tm<id>-photos").
Leftovers PlantLeftovers(const QString& folder, const QString& target, SweepPlace place = SweepPlace::BesideFiles);
