#pragma once
// Generated tones and what the tests measure of them after an encode and
// decode round trip.

#include "platform/audio/AudioBlock.h"

#include <QString>

#include <vector>

class AudioFile2;

// seconds of a sine of hz at half scale, the same on every channel, cut into
// blocks of blockFrames frames.
std::vector<AudioBlock> ToneBlocks(double hz, double seconds, int sampleRate, int channels, int blockFrames = 4410);

// Writes the blocks to an open writer; false when a block was refused.
bool WriteBlocks(AudioFile2& writer, const std::vector<AudioBlock>& blocks);

// Everything the reader delivers of a file, as one block.
struct DecodedAudio {
    bool opened = false;
    int sampleRate = 0;
    int channels = 0;
    std::vector<int16_t> samples;
    int frames() const { return channels > 0 ? int(samples.size()) / channels : 0; }
};
DecodedAudio ReadAll(const QString& path);

// The frequency of the first channel, from its zero crossings over the middle
// of the signal (the codecs' start-up and tail are left out).
double DominantFrequency(const DecodedAudio& audio);
