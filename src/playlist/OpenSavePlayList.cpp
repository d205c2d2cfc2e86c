#include "playlist/OpenSavePlayList.h"

#include "common/records/AppGlobals.h"
#include "common/widgets/FileDialog.h"
#include "common/records/FileSafety.h"
#include "playlist/AddBatch.h"
#include "playlist/PlaylistFiles.h"
#include "playlist/formats/KvpFormat.h"
#include "platform/ui/MessageBox.h"

#include <utility>

namespace {

PlaylistEntries entriesOf(const PlaylistRows& rows)
{
    PlaylistEntries entries;
    entries.reserve(rows.rowCount());
    for (int i = 0; i < rows.rowCount(); ++i)
        entries.append(rows.entry(i));
    return entries;
}

// The rows a playlist file cannot hold would come back cut after a restart:
// they are left out and counted in tooLong. The rows between two probed files
// go to rows together.
void addEntries(PlaylistRows& rows, PlaylistReading& reading, int& tooLong)
{
    auto cannotHold = [&tooLong](const PlaylistEntry& entry) {
        const bool out = !KvpHoldsPath(entry.folder, entry.fileName);
        tooLong += out;
        return out;
    };
    if (reading.probes.isEmpty()) {
        reading.entries.removeIf(cannotHold);
        rows.appendRows(std::move(reading.entries));
        return;
    }
    PlaylistEntries run;
    qsizetype nextProbe = 0;
    for (qsizetype i = 0; i < reading.entries.size(); ++i) {
        PlaylistEntry& entry = reading.entries[i];
        const bool probe = nextProbe < reading.probes.size() && reading.probes[nextProbe] == i;
        nextProbe += probe;
        if (cannotHold(entry))
            continue;
        if (!probe) {
            run.append(std::move(entry));
            continue;
        }
        rows.appendRows(std::exchange(run, {}));
        rows.addProbedFile(entry.folder, entry.fileName);
    }
    rows.appendRows(std::move(run));
}

void addReading(PlaylistRows& rows, PlaylistReading&& reading, bool clear)
{
    if (clear && reading.entriesRead > 0)
        rows.clearRows();
    int tooLong = 0;
    addEntries(rows, reading, tooLong);
    for (const QString& refusal : reading.refusals)
        MsgBox(refusal, MsgButtons::Ok, MsgIcon::Exclamation);
    if (tooLong > 0)
        MsgBox(TooLongPathsMessage(tooLong), MsgButtons::Ok, MsgIcon::Exclamation);
    if (reading.savesDefault)
        rows.saveAsDefault();
}

bool openSave(PlaylistKind kind, PlaylistRows& rows, const QString& file, const QString& mmod, bool clear)
{
    if (mmod != QLatin1String("OPEN"))
        return WritePlaylistFile(file, kind, entriesOf(rows));
    addReading(rows, ReadPlaylistFile(file, kind, KvpConversion::OnDisk), clear);
    return true;
}

// The default playlist, or the user's choice; empty when cancelled.
QString chooseFile(bool useDefault, const QString& dialogTitle)
{
    if (useDefault)
        return DefaultPlaylistPath();
    QString folder;
    QString name;
    SelFiles unused;
    ShowFileDialog(dialogTitle, folder, name, unused);
    if (folder.isEmpty() || name.isEmpty())
        return {};
    return folder + name;
}

}

QString DefaultPlaylistPath()
{
    return AppFile(QStringLiteral("Default.kvp"));
}

void PlaylistRows::appendRows(PlaylistEntries&& entries)
{
    for (const PlaylistEntry& entry : entries)
        appendRow(entry);
}

void PlaylistRows::saveAsDefault()
{
    OpenSavePlayList(*this, QStringLiteral("SAVE"), true);
}

void OpenSavePlayList(PlaylistRows& rows, const QString& mmod, bool useDefault)
{
    if (mmod == QLatin1String("SAVE")) {
        const QString file = chooseFile(useDefault, SavePlaylistTitle);
        if (file.isEmpty() || PlaylistKindOf(file) == PlaylistKind::None)
            return;
        // The writer replaces the file through a complete temporary copy, so a
        // failed save keeps the old one.
        const bool saved = OpenSavePlaylistFile(rows, file, mmod, false);
        if (!useDefault)
            MsgBox(saved ? QStringLiteral("Saved successfully!") : QStringLiteral("Failed to save playlist!"),
                   MsgButtons::Ok, MsgIcon::Exclamation);
        return;
    }
    const QString file = chooseFile(useDefault, OpenPlaylistTitle);
    if (file.isEmpty() || !IsNormalFile(file))
        return;
    OpenSavePlaylistFile(rows, file, QStringLiteral("OPEN"), true);
    rows.playlistOpened();
}

bool OpenSavePlaylistFile(PlaylistRows& rows, const QString& file, const QString& mmod, bool clear)
{
    const PlaylistKind kind = PlaylistKindOf(file);
    return kind != PlaylistKind::None && openSave(kind, rows, file, mmod, clear);
}

bool OpenSaveMyPlaylistKVP(PlaylistRows& rows, const QString& file, const QString& mmod, bool clear)
{
    return openSave(PlaylistKind::Kvp, rows, file, mmod, clear);
}

bool OpenSaveWinaimM3U(PlaylistRows& rows, const QString& file, const QString& mmod, bool clear)
{
    return openSave(PlaylistKind::M3u, rows, file, mmod, clear);
}

bool OpenSaveWinaimPls(PlaylistRows& rows, const QString& file, const QString& mmod, bool clear)
{
    return openSave(PlaylistKind::Pls, rows, file, mmod, clear);
}

bool OpenSaveMediaPlayerWAX(PlaylistRows& rows, const QString& file, const QString& mmod, bool clear)
{
    return openSave(PlaylistKind::Asx, rows, file, mmod, clear);
}
