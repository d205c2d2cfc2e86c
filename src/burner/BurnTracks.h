#pragma once
// The burner's track entries (a title and a path each, in burn order, 99 at
// most) and the rules over them that need no window: which entries a rebuild
// lists and with what size text, which playlist rows a hand-over takes,
// removing the entries of selected rows and exchanging two entries.

#include "burner/TrackMeasures.h"
#include "playlist/formats/PlaylistEntry.h"

#include <QList>
#include <QLocale>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

class PlaylistRows;

constexpr int MaxBurnTracks = 99;

struct BurnTrackEntries {
    std::array<QString, 100> TrackTitles;
    std::array<QString, 100> TrackPaths;
    int16_t TrackCount = 0;

    bool TracksFull() const { return TrackCount >= MaxBurnTracks; }
    // Appends an entry; false (and nothing appended) when 99 are held.
    bool AppendTrack(const QString& title, const QString& path);
    void ClearTrackEntries();
    // Drops the entries for which drop(index) is true; the rest close up.
    void RemoveTracks(const std::function<bool(int)>& drop);
    void SwapTracks(int i, int j);
};

// One row of the track list: the entry it shows, its texts and its file.
struct ListedTrack {
    int entry = 0;
    QString number;    // two blanks and entry + 1
    QString title;
    QString sizeText;
    QString path;
    int64_t pcmBytes = 0;  // what the file gives as CD audio, for the writer's layout
};

// The length in bytes of a file opened for reading; unset when it cannot be
// opened or read.
std::optional<int64_t> ReadableLength(const QString& path);
// The entries a rebuild lists, in order: accepted audio files that open, are
// not empty and decode. The others keep their places in the entries.
// measures holds what earlier rebuilds decoded, and afterwards this one's.
QList<ListedTrack> ListedTracks(const BurnTrackEntries& entries, TrackMeasures& measures,
                                const QLocale& locale = QLocale());

// The paths of the entries from entry `from` on that a rebuild left out of
// the list (listedEntries: the entries it lists), in order.
QStringList LeftOutPaths(const BurnTrackEntries& entries, int from, const QList<int>& listedEntries);
// One message for the files a hand-over took that do not decode, naming them.
QString UndecodedFilesMessage(const QStringList& paths);

// Whether a playlist row is taken by the hand-over code (2 selected rows,
// 3 unselected rows, 4 all rows; 0 and others none).
bool HandOverTakesRow(uint8_t handOver, bool selected);

// What taking playlist rows met, for the window to tell the user.
struct TakenRows {
    QStringList missing;   // paths of chosen rows whose file is gone, in order
    bool limitMet = false;  // a chosen row found 99 tracks held; the walk stopped
};
// Appends the accepted audio files of the rows the hand-over code chooses.
TakenRows TakePlaylistRows(const PlaylistRows& rows, uint8_t handOver, BurnTrackEntries& entries);
