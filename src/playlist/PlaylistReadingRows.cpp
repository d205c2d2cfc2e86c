/*
 * Feeds one playlist reading into rows. Entries between two files to probe go in together as one
 * run through an AddBatch, which leaves out those a playlist file cannot hold. Each file to probe
 * goes to rows.addProbedFile only when its own batch admits it. The left-out counts of every batch
 * add up into a single message, which is shown after the refusals.
 */
#include "playlist/PlaylistReadingRows.h"

#include "playlist/AddBatch.h"
#include "playlist/PlaylistFiles.h"
#include "platform/ui/MessageBox.h"

#include <utility>

namespace {

// The rows a playlist file cannot hold would come back cut after a restart:
// they are left out and counted in tooLong.
void appendRun(PlaylistRows& rows, PlaylistEntries&& run, int& tooLong)
{
    if (run.isEmpty())
        return;
    // The batch starts from the row count as it stands now, so a run that follows a probe counts
    // the row that the probe added.
    AddBatch batch(rows.rowCount());
    batch.add(std::move(run));
    tooLong += batch.leftOutTooLong();
    rows.appendRows(batch.takeEntries());
}

// entries[from, to), moved out.
PlaylistEntries takeRun(PlaylistEntries& entries, qsizetype from, qsizetype to)
{
    PlaylistEntries run;
    run.reserve(to - from);
    for (qsizetype i = from; i < to; ++i)
        run.append(std::move(entries[i]));
    return run;
}

}

void AddPlaylistReading(PlaylistRows& rows, PlaylistReading&& reading, bool clear)
{
    // Clearing depends on entriesRead, so a reading that listed nothing, such as an unreadable
    // file, leaves the old rows in place.
    if (clear && reading.entriesRead > 0)
        rows.clearRows();
    int tooLong = 0;
    PlaylistEntries& entries = reading.entries;
    if (reading.probes.isEmpty()) {
        appendRun(rows, std::move(entries), tooLong);
    } else {
        qsizetype runStart = 0;
        for (const qsizetype probe : reading.probes) {
            appendRun(rows, takeRun(entries, runStart, probe), tooLong);
            // takeRun never moves this entry out, because each run stops before a probe and the
            // next one starts after it. For example, probes {2, 5} of 7 entries give the run
            // [0,2), then probe 2, the run [3,5), probe 5 and the run [6,7).
            const PlaylistEntry& file = entries[probe];
            AddBatch batch(rows.rowCount());
            if (batch.admits(file.folder, file.fileName))
                rows.addProbedFile(file.folder, file.fileName);
            tooLong += batch.leftOutTooLong();
            runStart = probe + 1;
        }
        appendRun(rows, takeRun(entries, runStart, entries.size()), tooLong);
    }
    for (const QString& refusal : reading.refusals)
        MsgBox(refusal, MsgButtons::Ok, MsgIcon::Exclamation);
    if (tooLong > 0)
        MsgBox(TooLongPathsMessage(tooLong), MsgButtons::Ok, MsgIcon::Exclamation);
    if (reading.savesDefault)
        rows.saveAsDefault();
}
