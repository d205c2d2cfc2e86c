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
    // An entry that carries its facts.
    void addEntry(const PlaylistEntry& entry);
    // A file to probe; a row when the probe gives a format text, else the
    // message "Invalid audio file!". unlooked: nobody has looked whether the
    // file is there; when its probe finds none, it is passed over in silence,
    // as the add passes over a file it does not find.
    void addProbe(const QString& folder, const QString& fileName, bool unlooked = false);
    // A message shown in its turn.
    void addMessage(const QString& text);
    // A playlist file read: its items in file order, then its refusals; the
    // totals and the sort follow even when it added nothing. The entries are
    // moved into the plan.
    void addReading(PlaylistReading&& reading);

    // Room for steps more steps, so that a long add grows its plan once.
    void reserve(qsizetype steps)
    {
        ReserveMore(steps_, steps);
        ReserveMore(probePaths_, steps);
    }

    // The full paths of the files to probe, in plan order (gathered as the
    // probes are written down, so that a long add's last step costs no pass
    // over all of them).
    const QStringList& probePaths() const { return probePaths_; }
    bool isEmpty() const { return steps_.isEmpty(); }

    // Takes the steps in order into batch. outcomes[i] belongs to the i-th
    // path of probePaths(); say shows a message; the full paths of files whose
    // probe was abandoned are appended to abandoned (no row, no message).
    void replay(AddBatch& batch, const QList<ProbeOutcome>& outcomes,
                const std::function<void(const QString&)>& say, QStringList& abandoned) const;

private:
    enum class Kind { Entry, Probe, Message, SortDue };
    struct Step {
        Kind kind;
        PlaylistEntry entry;  // folder and file name of a probe
        QString text;
        bool unlooked = false;
    };
    QList<Step> steps_;
    QStringList probePaths_;
};

// Probes the plan's files one after another on the calling thread.
QList<ProbeOutcome> ProbeInTurn(const QStringList& paths, const FileProbe& probe);
