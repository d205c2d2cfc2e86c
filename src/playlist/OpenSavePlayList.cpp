/*
 * Routes open and save requests to the playlist readers and writers. OpenSavePlayList picks the
 * file. The per-kind functions and OpenSavePlaylistFile go through openSave, which either writes
 * the rows' entries or reads the file into them. Saving the default playlist is silent; a chosen
 * save reports its result.
 */
#include "playlist/OpenSavePlayList.h"

#include "common/records/AppGlobals.h"
#include "common/widgets/FileDialog.h"
#include "common/records/FileSafety.h"
#include "playlist/PlaylistFiles.h"
#include "playlist/PlaylistReadingRows.h"
#include "platform/ui/MessageBox.h"


namespace {

// Copies every row's entry in row order, with room reserved up front.
PlaylistEntries entriesOf(const PlaylistRows& rows)
{
    PlaylistEntries entries;
    entries.reserve(rows.rowCount());
    for (int i = 0; i < rows.rowCount(); ++i)
        entries.append(rows.entry(i));
    return entries;
}

bool openSave(PlaylistKind kind, PlaylistRows& rows, const QString& file, const QString& mmod, bool clear)
{
    // Any text other than "OPEN" writes. Reading always returns true, so only a failed write gives
    // false.
    if (mmod != QLatin1String("OPEN"))
        return WritePlaylistFile(file, kind, entriesOf(rows));
    // OnDisk lets the reading of an older own-format file rewrite that file in place.
    AddPlaylistReading(rows, ReadPlaylistFile(file, kind, KvpConversion::OnDisk), clear);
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
    // A dialog that leaves either part empty counts as cancelled.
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
    // The base version adds entries one appendRow at a time; a subclass may take them whole.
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
        // An unknown ending ends the save with no message, even when the dialog was used.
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
    // Opening requires an existing normal file; otherwise the rows stay as they were.
    if (file.isEmpty() || !IsNormalFile(file))
        return;
    // clear true replaces the current rows. playlistOpened runs whatever the reading produced.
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
    // These fixed-kind routines skip the ending check and use their own kind, whatever the file is
    // named.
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
