#pragma once
// One add written down step by step as the serial add takes it (entries of a
// playlist, files to probe, a playlist's messages), with the probes left
// open. The window walks the chosen files into a plan on its own thread, the
// probes run on other threads meanwhile, and replaying the plan with their
// results gives the rows and messages that probing each file in its turn
// gives: the same order, numbers, refusals and sort.

#include "playlist/AddBatch.h"
#include "playlist/FileProbe.h"

#include <QList>
#include <QStringList>

#include <functional>

struct PlaylistReading;

class AddPlan {
public:
    // A file to probe; a row when the probe gives a format text, else the
    // message "Invalid audio file!". unlooked: nobody has looked whether the
    // file is there; when its probe finds none, it is passed over in silence,
    // as the add passes over a file it does not find.
    void addProbe(const QString& folder, const QString& fileName, bool unlooked = false);
    // A message shown in its turn.
    void addMessage(const QString& text);
    // A playlist file read: its entries in file order, then its refusals; the
    // totals and the sort follow even when it added nothing. The entries are
    // moved into the plan.
    void addReading(PlaylistReading&& reading);

    // Room for files more chosen files, so that a long add grows its plan once.
    void reserve(qsizetype files)
    {
        ReserveMore(steps_, files);
        ReserveMore(entries_, files);
        ReserveMore(probePaths_, files);
    }

    // The full paths of the files to probe, in plan order (gathered as the
    // probes are written down, so that a long add's last step costs no pass
    // over all of them).
    const QStringList& probePaths() const { return probePaths_; }
    bool isEmpty() const { return steps_.isEmpty(); }

    // Takes the steps in order into batch, moving the entries there: the plan
    // is spent. outcomes[i] belongs to the i-th path of probePaths(); say
    // shows a message; the full paths of files whose probe was abandoned are
    // appended to abandoned (no row, no message).
    void replay(AddBatch& batch, const QList<ProbeOutcome>& outcomes,
                const std::function<void(const QString&)>& say, QStringList& abandoned) &&;

private:
    enum class Kind { Entries, Probe, Message, SortDue };
    // Entries: entries_[first, first + count) are rows as they stand. Probe:
    // entries_[first] holds the file's folder and name. Message: messages_[first].
    struct Step {
        Kind kind;
        qsizetype first = 0;
        qsizetype count = 0;
        bool unlooked = false;
    };
    void addEntries(PlaylistEntries&& entries, qsizetype from, qsizetype to);
    void replayProbe(const Step& step, AddBatch& batch, const ProbeOutcome& outcome,
                     const std::function<void(const QString&)>& say, QStringList& abandoned);

    QList<Step> steps_;
    PlaylistEntries entries_;
    QStringList messages_;
    QStringList probePaths_;
};

// Probes the plan's files one after another on the calling thread.
QList<ProbeOutcome> ProbeInTurn(const QStringList& paths, const FileProbe& probe);
