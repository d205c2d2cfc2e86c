/*
 * Adapts the main form's list view to PlaylistRows, so that the playlist readers and writers work
 * on it. Entries count from 0 and the list view's rows from 1. Appends stop at MaxPlaylistRows and
 * drop whatever would go past it. Probing a file, the end of an opening and saving as default are
 * handed to the form.
 */
#pragma once
// The main window's list view as the playlist files read and write it.

#include "app/frmMain.h"
#include "playlist/AddBatch.h"
#include "playlist/ListViewRows.h"
#include "playlist/PlaylistRows.h"

#include <algorithm>
#include <utility>

class MainPlaylistRows : public PlaylistRows {
public:
    explicit MainPlaylistRows(frmMain& form) : form_(form) {}
    int rowCount() const override { return form_.ListViewPlaylist->RowCount(); }
    // Entry 0 is list-view row 1.
    PlaylistEntry entry(int index) const override { return RowEntry(*form_.ListViewPlaylist, index + 1); }
    void clearRows() override { form_.ListViewPlaylist->Clear(); }
    void appendRow(const PlaylistEntry& e) override
    {
        // A single entry past the cap is dropped without a word.
        if (rowCount() < MaxPlaylistRows)
            AppendRowEntries(*form_.ListViewPlaylist, {e});
    }
    void appendRows(PlaylistEntries&& entries) override
    {
        // The max keeps the room from going below zero when the view already holds more than the
        // cap. With room for 3 and 5 entries given, the last 2 are cut off.
        const qsizetype room = std::max(MaxPlaylistRows - rowCount(), 0);
        if (entries.size() > room)
            entries.resize(room);
        AppendRowEntries(*form_.ListViewPlaylist, std::move(entries));
    }
    void addProbedFile(const QString& folder, const QString& fileName) override
    {
        form_.AddFiletoList(folder, fileName);
    }
    void playlistOpened() override
    {
        // After a playlist is opened the form's two calls follow, in this order.
        form_.GetFileLong();
        form_.SetPlayButtonTrueFalse(2, true);
    }
    void saveAsDefault() override { form_.OpenSavePlayList(QStringLiteral("SAVE"), true); }

private:
    frmMain& form_;
};
