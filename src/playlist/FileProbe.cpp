/*
 * Gathers a row's facts from an information object; ProbeAudioFile loads the file into a local
 * one. ProbeOfNormalFiles wraps any probe so that it runs only on normal files.
 */
#include "playlist/FileProbe.h"

#include "common/records/FileSafety.h"
#include "platform/audio/AudioInformation2.h"
#include "playlist/RowTexts.h"

ProbedFacts FactsOfLoadedFile(const AudioInformation2& info)
{
    ProbedFacts facts;
    facts.kilobytes = EstimatedKilobytes(info.Bitrate(), info.Duration());
    facts.duration = ProbeDurationText(info.Duration());
    facts.format = info.FormatString();
    facts.title = info.Title();
    // An artist goes in front of the title: "A" and "T" give "A - T".
    if (!info.Artist().isEmpty())
        facts.title = info.Artist() + QStringLiteral(" - ") + facts.title;
    return facts;
}

ProbedFacts ProbeAudioFile(const QString& path)
{
    AudioInformation2 info;
    info.LoadFromFile(path);
    return FactsOfLoadedFile(info);
}

FileProbe ProbeOfNormalFiles(FileProbe probe)
{
    return [probe = std::move(probe)](const QString& path) {
        // The wrapped probe is not called, and the row reports the file as not found.
        if (!IsNormalFile(path)) {
            ProbedFacts none;
            none.found = false;
            return none;
        }
        return probe(path);
    };
}
