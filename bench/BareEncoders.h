#pragma once
// The formats the encode and convert benchmarks time, with their yardsticks:
// the encoding library called bare (44,100 Hz stereo PCM from memory in, the
// encoded stream written with plain stdio: what the library alone costs,
// without the program around it) and the command-line tool, both at the
// writer's settings of the format.

#include "platform/audio/AudioBlock.h"

#include <QStringList>

#include <cstdio>
#include <functional>
#include <vector>

class AudioFile2;
class MP3LameSettings;

constexpr int kBareRate = 44100;

using BareEncoder = std::function<void(const std::vector<AudioBlock>&, std::FILE*)>;

// LAME with the members of the settings object that the benchmarked formats
// use.
void BareLame(const std::vector<AudioBlock>& input, std::FILE* out, const MP3LameSettings& s);
// twolame, joint stereo, 192 kbps.
void BareTwolame(const std::vector<AudioBlock>& input, std::FILE* out);
// libvorbis + vorbisenc at quality 5, in Ogg pages.
void BareVorbis(const std::vector<AudioBlock>& input, std::FILE* out);

struct BenchFormat {
    const char* name;
    const char* ext;
    std::function<void(AudioFile2&)> set;  // the writer's setting
    BareEncoder bare;                      // empty: no bare-library yardstick
    // The command-line tool at the same settings; "{in}" and "{out}" stand
    // for the file names.
    const char* program;
    QStringList arguments;
};

// MP3 CBR 128, V2, preset "CD" and alternative preset "Standard", MP2 192,
// Ogg q5, WMA profile 39.
const std::vector<BenchFormat>& BenchFormats();
