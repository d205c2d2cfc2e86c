#pragma once
// For the tests of the real sound path: plays a tone through a player until
// it ends, and finds the tone again in what was recorded.

#include "platform/audio/AudioBlock.h"

#include <cstdint>

class AudioPlayer2;

struct TonePlayResult {
    bool started = false;  // Play left a status of 0
    bool ended = false;    // EndPlay came within the time allowed
};

// Plays frames of a 44,100 Hz stereo sine of hz at peakDbfs through player's
// current device, fed in blocks of half a second, and waits for its end.
TonePlayResult PlayToneToTheEnd(AudioPlayer2& player, double hz, double peakDbfs, int64_t frames,
                                int timeoutMs = 30000);

// Up to 32,768 frames of capture from 100 ms after its first loud frame (the
// tone's onset), or an empty block when no tone or too little is there.
AudioBlock ToneAfterOnset(const AudioBlock& capture);
