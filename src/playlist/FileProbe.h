#pragma once
// The facts of an audio file that a playlist row shows, taken by one probe:
// the duration text, the format text (empty for a file that is not a
// readable audio file), the title ("Artist - Title" when there is an artist)
// and the size estimate in kilobytes.

#include <QString>

#include <cstdint>
#include <functional>

class AudioInformation2;

struct ProbedFacts {
    QString duration;
    QString format;
    QString title;
    int32_t kilobytes = 0;
    // False when no normal file was there to probe (the format text is then
    // empty too).
    bool found = true;
};

// The facts from an information object that has just loaded a file.
ProbedFacts FactsOfLoadedFile(const AudioInformation2& info);

// Loads path into an information object of its own; safe on any thread.
ProbedFacts ProbeAudioFile(const QString& path);

// A probe that has not returned after this long is abandoned: the file is
// left out of the add and named.
constexpr int ProbeTimeLimitMs = 5000;

// How the add probes a file; the tests put a slow or failing one in its place.
using FileProbe = std::function<ProbedFacts(const QString& path)>;

// The probe behind a look whether path is a normal file at all.
FileProbe ProbeOfNormalFiles(FileProbe probe);

// One probe's result as the add gets it: abandoned when it took too long.
struct ProbeOutcome {
    ProbedFacts facts;
    bool abandoned = false;
};
