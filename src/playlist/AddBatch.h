#pragma once
// The rows one add brings in (files chosen in the dialog, dropped on the list,
// or named by a playlist), gathered before any goes into the list, so that the
// list takes them in one update and sorts once. The batch numbers nothing: the
// rows are numbered as they go in after the rows already there.

#include "playlist/FileProbe.h"
#include "playlist/ReserveMore.h"
#include "playlist/formats/PlaylistEntry.h"

#include <QStringList>

#include <utility>

// The playlist file's row count is 16-bit: rows past it are refused.
constexpr int MaxPlaylistRows = 32767;

// A file as the user chose or dropped it: its folder ("/" at its end) and name.
struct ChosenFile {
    QString folder;
    QString name;
};

class AddBatch {
public:
    explicit AddBatch(int rowsBefore) : rowsBefore_(rowsBefore) {}

    // Whether a file of that folder and name may become a row: false when the
    // list is full, and false, counted as left out, when the playlist file
    // cannot hold its path.
    bool admits(const QString& folder, const QString& fileName);
    // Adds the entry when admits() lets it in.
    void add(PlaylistEntry&& entry);
    // Adds each of the entries as add() does, into the list itself when the
    // batch holds none yet.
    void add(PlaylistEntries&& entries);
    // Adds an entry already admitted.
    void addAdmitted(PlaylistEntry&& entry) { entries_.append(std::move(entry)); }
    // Room for count more entries, so that a long add grows its list once.
    void reserve(qsizetype count) { ReserveMore(entries_, count); }

    // A file went as far as the totals and the index sort: a playlist was
    // read (even one that added nothing) or a probed file became a row.
    void markSortDue() { sortDue_ = true; }
    bool sortDue() const { return sortDue_; }

    const PlaylistEntries& entries() const { return entries_; }
    // The entries, moved out: the batch holds none afterwards.
    PlaylistEntries takeEntries() { return std::move(entries_); }
    int leftOutTooLong() const { return tooLong_; }

private:
    bool admitsAfter(qsizetype rows, const QString& folder, const QString& fileName);

    int rowsBefore_;
    PlaylistEntries entries_;
    int tooLong_ = 0;
    bool sortDue_ = false;
};

// The entry of a probed file (file holds its folder and name) from the
// probe's facts: a title that is empty or one blank becomes the file name
// less its last four characters.
PlaylistEntry ProbedEntry(PlaylistEntry file, const ProbedFacts& facts);

// The one message after an add that left files out for their long paths.
QString TooLongPathsMessage(int leftOut);

// The one message after an add that left files out because reading them took
// longer than the time limit; it names them (the first few when there are many).
QString SlowFilesMessage(const QStringList& paths, int milliseconds);
