#pragma once
// The preview's blocks (RipfrmPlayTrack): the next sectors of the grabber's
// current track, read while the preview plays and its slider is not held.
// A failed read is handed to the preview, which stops and says why; no block
// is queued then, nor at the track's end, where the grabber gives an empty
// one.

#include "player/BlockSource.h"

#include <QString>

#include <functional>

class AudioCDGrabber2;

class PreviewTrackSource : public BlockSource {
public:
    struct Hooks {
        // False while nothing is to be read (stopped, the slider held).
        std::function<bool()> reading;
        // The sectors one block holds.
        std::function<int()> sectors;
        // A read failed; the grabber's description.
        std::function<void(const QString& description)> failed;
    };

    PreviewTrackSource(AudioCDGrabber2& grabber, Hooks hooks);

    AudioBlock NextBlock() override;

private:
    AudioCDGrabber2& grabber_;
    Hooks hooks_;
};
