/*
 * Caches each file's PCM size between listings. pcmBytes fills asked_ from kept_ or from a fresh
 * measure, and keepAskedOnly makes asked_ the new kept_.
 */
#include "burner/TrackMeasures.h"

#include "platform/cd/write/BurnAnalysis.h"

#include <QFileInfo>

int64_t TrackMeasures::pcmBytes(const QString& path, int64_t fileBytes)
{
    const QDateTime modified = QFileInfo(path).lastModified();
    auto known = kept_.constFind(path);
    Measure measure;
    // Reuses a measure only when both the length and the modification time match; otherwise the
    // file is decoded again.
    if (known != kept_.constEnd() && known->fileBytes == fileBytes && known->modified == modified)
        measure = *known;
    else
        measure = {fileBytes, modified, TrackPcmBytes(path)};
    asked_.insert(path, measure);
    return measure.pcmBytes;
}

void TrackMeasures::keepAskedOnly()
{
    kept_ = std::move(asked_);
    // Clearing leaves asked_ definitely empty for the next listing.
    asked_.clear();
}
