#pragma once
// The encoding libraries called bare, with the writer's settings of the
// benchmarked formats: 44,100 Hz stereo PCM from memory in, the encoded
// stream written with plain stdio. The yardstick of the encode and convert
// benchmarks: what the library alone costs, without the program around it.

#include "platform/audio/AudioBlock.h"

#include <cstdio>
#include <functional>
#include <vector>

constexpr int kBareRate = 44100;

using BareEncoder = std::function<void(const std::vector<AudioBlock>&, std::FILE*)>;

// LAME, joint stereo, quality 5: CBR 128 kbps, or VBR -V 2 (128-320 kbps).
void BareLame(const std::vector<AudioBlock>& input, std::FILE* out, bool vbr);
// twolame, joint stereo, 192 kbps.
void BareTwolame(const std::vector<AudioBlock>& input, std::FILE* out);
// libvorbis + vorbisenc at quality 5, in Ogg pages.
void BareVorbis(const std::vector<AudioBlock>& input, std::FILE* out);
