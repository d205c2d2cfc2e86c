#pragma once
// PlaylistRows over a plain list, for code that works on playlists away from
// the main window (tests, benchmarks). A probed file becomes a row that holds
// only its folder, name and type; the probes are listed too.

#include "playlist/PlaylistRows.h"
#include "playlist/formats/RowCells.h"

#include <QStringList>

#include <utility>

class MemoryPlaylistRows : public PlaylistRows {
public:
    MemoryPlaylistRows() = default;
    explicit MemoryPlaylistRows(PlaylistEntries entries) : rows(std::move(entries)) {}

    int rowCount() const override { return static_cast<int>(rows.size()); }
    PlaylistEntry entry(int index) const override { return rows.at(index); }
    void clearRows() override { rows.clear(); }
    void appendRow(const PlaylistEntry& entry) override { rows.append(entry); }
    void appendRows(PlaylistEntries&& entries) override
    {
        if (rows.isEmpty())
            rows = std::move(entries);
        else
            rows.append(std::move(entries));
    }
    void addProbedFile(const QString& folder, const QString& fileName) override
    {
        probed.append(folder + fileName);
        PlaylistEntry entry;
        entry.folder = folder;
        entry.fileName = fileName;
        entry.type = TypeCell(fileName);
        rows.append(entry);
    }
    void playlistOpened() override { ++openedCount; }

    PlaylistEntries rows;
    QStringList probed;
    int openedCount = 0;
};
