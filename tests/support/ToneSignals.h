#pragma once
// Test signals and measures for sound tests: sine tones, and the amplitude of
// one frequency in a block (a windowed single-bin DFT).

#include "platform/audio/AudioBlock.h"

#include <cstdint>

// A sine of peakDbfs (0 = full scale) on every channel; startFrame continues
// the phase of an earlier block.
AudioBlock MakeTone(double hz, double peakDbfs, int64_t frames, int sampleRate = 44100, int channels = 2,
                    int64_t startFrame = 0);
// A stereo block of two mono ones of one rate, the left first; as long as
// the shorter.
AudioBlock MakeStereo(const AudioBlock& left, const AudioBlock& right);
// Frames whose every channel holds the frame's own index (mod 32768), to see
// which frames were played.
AudioBlock MakeCounter(int64_t firstFrame, int64_t frames, int sampleRate = 44100, int channels = 2);
// Peak amplitude of the component at hz on one channel, in dBFS.
double ToneLevelDbfs(const AudioBlock& block, double hz, int channel = 0);
// The strongest frequency on one channel, to 1 Hz (a 20 Hz search, then refined).
double DominantFrequency(const AudioBlock& block, int channel = 0);
