#pragma once
// What the burner's listing learnt of each track file: the PCM bytes it
// gives as CD audio (TrackPcmBytes), kept while the file stays as it was
// (same length, same modification time). A rebuild after an add, a remove or
// a move so decodes no file it measured before, and the writer takes each
// size from the listing instead of opening the file again.

#include <QDateTime>
#include <QHash>
#include <QString>

#include <cstdint>

class TrackMeasures {
public:
    // The PCM bytes of path (0: it does not decode); fileBytes is its length
    // now. Measures the file only when it is new or has changed.
    int64_t pcmBytes(const QString& path, int64_t fileBytes);
    // Forgets the files not asked for since the last call, so that only the
    // files of the latest listing are kept.
    void keepAskedOnly();

private:
    struct Measure {
        int64_t fileBytes = 0;
        QDateTime modified;
        int64_t pcmBytes = 0;
    };
    QHash<QString, Measure> kept_;
    QHash<QString, Measure> asked_;
};
