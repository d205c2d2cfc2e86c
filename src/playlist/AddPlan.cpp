/*
 * Records an add as steps that point into side lists of entries and messages, so the slow probes
 * can run elsewhere and their results be fed back later. Each probe step owns one slot in entries_
 * holding just the folder and name, and its path is appended to probePaths_ in the same order, so
 * the n-th probe step pairs with outcomes[n] at replay. Replay walks the steps once, moving
 * entries into the batch, then resets the plan. ProbeInTurn is the serial source of outcomes.
 */
#include "playlist/AddPlan.h"

#include "playlist/PlaylistFiles.h"

#include <utility>

void AddPlan::addProbe(const QString& folder, const QString& fileName, bool unlooked)
{
    PlaylistEntry file;
    file.folder = folder;
    file.fileName = fileName;
    // The step records the slot the entry is about to take, so it is written before entries_
    // grows.
    steps_.append({Kind::Probe, entries_.size(), 1, unlooked});
    entries_.append(std::move(file));
    // Same order as the probe steps; replay counts probe steps to find each outcome.
    probePaths_.append(folder + fileName);
}

void AddPlan::addMessage(const QString& text)
{
    steps_.append({Kind::Message, messages_.size(), 1});
    messages_.append(text);
}

void AddPlan::addEntries(PlaylistEntries&& entries, qsizetype from, qsizetype to)
{
    // An empty run, such as between two adjacent probes, writes no step.
    if (from == to)
        return;
    steps_.append({Kind::Entries, entries_.size(), to - from});
    // The first playlist of a plan hands over its whole list.
    if (entries_.isEmpty() && from == 0 && to == entries.size()) {
        entries_ = std::move(entries);
        return;
    }
    ReserveMore(entries_, to - from);
    for (qsizetype i = from; i < to; ++i)
        entries_.append(std::move(entries[i]));
}

void AddPlan::addReading(PlaylistReading&& reading)
{
    // addEntries takes the whole list only for a run covering all of it, which a run ending at a
    // probe never does, so entries[probe] is still readable after each call.
    PlaylistEntries& entries = reading.entries;
    qsizetype runStart = 0;
    // With probes {2} over five entries: run [0,2), probe of entry 2, then run [3,5).
    for (const qsizetype probe : reading.probes) {
        addEntries(std::move(entries), runStart, probe);
        addProbe(entries[probe].folder, entries[probe].fileName);
        runStart = probe + 1;
    }
    addEntries(std::move(entries), runStart, entries.size());
    for (const QString& refusal : reading.refusals)
        addMessage(refusal);
    steps_.append({Kind::SortDue});
}

void AddPlan::replay(AddBatch& batch, const QList<ProbeOutcome>& outcomes,
                     const std::function<void(const QString&)>& say, QStringList& abandoned) &&
{
    // A step of every entry (one playlist read) hands its list to the batch
    // whole; otherwise the batch's list grows once.
    const auto whole = [this](const Step& s) { return s.kind == Kind::Entries && s.count == entries_.size(); };
    // Reserve only when the first step is not the whole list; the batch adopts that list instead.
    if (steps_.isEmpty() || !whole(steps_.front()))
        batch.reserve(entries_.size());
    qsizetype probe = 0;
    for (const Step& s : steps_) {
        switch (s.kind) {
        case Kind::Entries:
            if (whole(s))
                batch.add(std::move(entries_));
            else
                for (qsizetype i = s.first; i < s.first + s.count; ++i)
                    batch.add(std::move(entries_[i]));
            break;
        case Kind::Message:
            say(messages_[s.first]);
            break;
        case Kind::SortDue:
            batch.markSortDue();
            break;
        case Kind::Probe: {
            // Counts probe steps, which follow the order of probePaths_ and so of outcomes.
            const qsizetype index = probe++;
            // A missing outcome is replaced by a default-built one.
            replayProbe(s, batch, index < outcomes.size() ? outcomes[index] : ProbeOutcome{}, say, abandoned);
            break;
        }
        }
    }
    *this = AddPlan();
}

void AddPlan::replayProbe(const Step& step, AddBatch& batch, const ProbeOutcome& outcome,
                          const std::function<void(const QString&)>& say, QStringList& abandoned)
{
    PlaylistEntry& file = entries_[step.first];
    // An unlooked file the probe did not find is dropped before admission, so it neither counts as
    // too long nor takes a row.
    if (step.unlooked && !outcome.abandoned && !outcome.facts.found)
        return;
    // Admission comes before the outcome checks, so a too-long path is counted even when its probe
    // was abandoned or gave no format.
    if (!batch.admits(file.folder, file.fileName))
        return;
    if (outcome.abandoned) {
        abandoned << file.path();
        return;
    }
    if (outcome.facts.format.isEmpty()) {
        say(QStringLiteral("Invalid audio file!"));
        return;
    }
    // admits() already passed above, so the entry goes in without a second check.
    batch.addAdmitted(ProbedEntry(std::move(file), outcome.facts));
    batch.markSortDue();
}

QList<ProbeOutcome> ProbeInTurn(const QStringList& paths, const FileProbe& probe)
{
    QList<ProbeOutcome> outcomes;
    outcomes.reserve(paths.size());
    for (const QString& path : paths)
        outcomes.append({probe(path), false});
    return outcomes;
}
