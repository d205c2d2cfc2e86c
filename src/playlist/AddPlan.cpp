#include "playlist/AddPlan.h"

#include "playlist/PlaylistFiles.h"

#include <utility>

void AddPlan::addEntry(const PlaylistEntry& entry)
{
    steps_.append({Kind::Entry, entry, {}});
}

void AddPlan::addProbe(const QString& folder, const QString& fileName, bool unlooked)
{
    PlaylistEntry file;
    file.folder = folder;
    file.fileName = fileName;
    steps_.append({Kind::Probe, file, {}, unlooked});
    probePaths_.append(folder + fileName);
}

void AddPlan::addMessage(const QString& text)
{
    steps_.append({Kind::Message, {}, text});
}

void AddPlan::addReading(PlaylistReading&& reading)
{
    reserve(reading.items.size() + reading.refusals.size() + 1);
    for (PlaylistItem& item : reading.items) {
        if (item.probe)
            addProbe(item.entry.folder, item.entry.fileName);
        else
            steps_.append({Kind::Entry, std::move(item.entry), {}});
    }
    for (const QString& refusal : reading.refusals)
        addMessage(refusal);
    steps_.append({Kind::SortDue, {}, {}});
}

void AddPlan::replay(AddBatch& batch, const QList<ProbeOutcome>& outcomes,
                     const std::function<void(const QString&)>& say, QStringList& abandoned) const
{
    qsizetype probe = 0;
    batch.reserve(steps_.size());
    for (const Step& s : steps_) {
        switch (s.kind) {
        case Kind::Entry:
            batch.add(s.entry);
            break;
        case Kind::Message:
            say(s.text);
            break;
        case Kind::SortDue:
            batch.markSortDue();
            break;
        case Kind::Probe: {
            const qsizetype index = probe++;
            const ProbeOutcome outcome = index < outcomes.size() ? outcomes[index] : ProbeOutcome{};
            if (s.unlooked && !outcome.abandoned && !outcome.facts.found)
                break;
            if (!batch.admits(s.entry.folder, s.entry.fileName))
                break;
            if (outcome.abandoned) {
                abandoned << s.entry.folder + s.entry.fileName;
                break;
            }
            const ProbedFacts& f = outcome.facts;
            if (f.format.isEmpty()) {
                say(QStringLiteral("Invalid audio file!"));
                break;
            }
            batch.addAdmitted(ProbedEntry(s.entry.folder, s.entry.fileName, f.duration, f.format, f.title, f.kilobytes));
            batch.markSortDue();
            break;
        }
        }
    }
}

QList<ProbeOutcome> ProbeInTurn(const QStringList& paths, const FileProbe& probe)
{
    QList<ProbeOutcome> outcomes;
    outcomes.reserve(paths.size());
    for (const QString& path : paths)
        outcomes.append({probe(path), false});
    return outcomes;
}
