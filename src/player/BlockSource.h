#pragma once
// Where the player's blocks come from: the file that plays (PlaybackEngine)
// or the CD track a preview plays. PlayerFeed asks it for one block at each
// request of the player.

#include "platform/audio/AudioBlock.h"

class BlockSource {
public:
    virtual ~BlockSource() = default;
    // The next block to queue; an empty one when none is to be queued now
    // (the end of the audio, a seek running, a play stopped or a failed read
    // the source has dealt with).
    virtual AudioBlock NextBlock() = 0;
};
