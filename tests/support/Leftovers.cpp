/*
 * Plants look-alike leftovers for the sweep tests. EndedProcessId forks a child that exits at once
 * and reaps it, so its id names no running process. PlantLeftovers builds marked names from that
 * id and from this process's own, live id, then writes each planted name as a one-byte file,
 * except the work folder, which becomes a folder with a file inside. remaining reports which
 * planted names are still there.
 */
#include "support/Leftovers.h"

#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/wait.h>
#include <unistd.h>

qint64 EndedProcessId()
{
    // The child leaves through _exit, so it runs no exit handlers on the state it copied from the
    // test.
    const pid_t child = fork();
    if (child == 0)
        _exit(0);
    int status = 0;
    // Reaping the child leaves no zombie behind, so the returned id belongs to no live process.
    waitpid(child, &status, 0);
    return child;
}

QStringList Leftovers::remaining(const QString& folder) const
{
    QStringList names;
    // exists follows links, so a dangling symlink would count as gone; isSymLink keeps it listed.
    for (const QString& name : ours + theirs)
        if (QFileInfo::exists(QDir(folder).filePath(name)) || QFileInfo(QDir(folder).filePath(name)).isSymLink())
            names << name;
    return names;
}

Leftovers PlantLeftovers(const QString& folder, const QString& target, SweepPlace place)
{
    const QString dead = QString::number(EndedProcessId());
    const QString live = QString::number(qint64(::getpid()));
    // The work folder carries the dead id and is planted in ours or theirs by place.
    const QString workFolder = "tunemill-burn.tm" + dead + "-q1w2e3";
    Leftovers planted;
    planted.ours = {"." + target + ".tm" + dead + "-a1B2c3"};
    planted.theirs = {
        "." + target + ".a1B2c3",             // a copy without an owner
        target + ".backup",                   // six letters, a user's
        "." + target + ".tm" + live + "-a1B2c3",  // a running job's
        "." + target + ".tm" + dead + "-a1B2c",   // not the mark
        "." + target + ".tm" + dead + "-a1B2c3.wav",
        target + ".tm" + dead + "-Zz9Yy8",    // not hidden: a user's
        target + ".tm" + dead + "-Zz9Yy8.lock",
        target + ".tm" + dead + "-Zz9Yy8.Qs4v3F",
        "tunemill-burn-notes",
        "disc.bin.part",
        target,
    };
    (place == SweepPlace::HoldsOurFolders ? planted.ours : planted.theirs) << workFolder;
    QDir().mkpath(folder);
    const QDir dir(folder);
    for (const QString& name : planted.ours + planted.theirs) {
        // The work folder gets a file inside, so a sweep has to remove a folder that is not empty.
        if (name == workFolder) {
            dir.mkpath(name);
            WriteWholeFile(dir.filePath(name + "/layout.bin"), "analysed audio");
        } else {
            WriteWholeFile(dir.filePath(name), "x");
        }
    }
    return planted;
}
