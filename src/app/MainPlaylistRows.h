#pragma once
// The main window's list view as the playlist files read and write it.

#include "app/frmMain.h"
#include "playlist/PlaylistRows.h"
#include "playlist/RowTexts.h"

// The playlist file's row count is 16-bit: rows past it are refused.
constexpr int MaxPlaylistRows = 32767;

class MainPlaylistRows : public PlaylistRows {
public:
    explicit MainPlaylistRows(frmMain& form) : form_(form) {}
    int rowCount() const override { return form_.ListViewPlaylist->RowCount(); }
    PlaylistEntry entry(int index) const override
    {
        const ReportListView& list = *form_.ListViewPlaylist;
        const int p = index + 1;
        PlaylistEntry e;
        e.title = KillTitleHead(list.Text(p));
        e.duration = list.Cell(p, 1);
        e.type = list.Cell(p, 2);
        e.size = list.Cell(p, 3);
        e.folder = list.Cell(p, 4);
        e.fileName = list.Cell(p, 5);
        e.format = list.Cell(p, 6);
        e.selected = list.IsSelected(p);
        return e;
    }
    void clearRows() override { form_.ListViewPlaylist->Clear(); }
    void appendRow(const PlaylistEntry& e) override
    {
        ReportListView& list = *form_.ListViewPlaylist;
        if (list.RowCount() >= MaxPlaylistRows)
            return;
        const int p = list.AddRow(RowText(list.RowCount() + 1, e.title),
                                  {e.duration, e.type, e.size, e.folder, e.fileName, e.format});
        list.SetSelected(p, e.selected);
    }
    void addProbedFile(const QString& folder, const QString& fileName) override
    {
        form_.AddFiletoList(folder, fileName);
    }
    void playlistOpened() override
    {
        form_.GetFileLong();
        form_.SetPlayButtonTrueFalse(2, true);
    }

private:
    frmMain& form_;
};

