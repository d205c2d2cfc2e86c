#pragma once
// Headerless audio files carry no format of their own. This one table gives,
// for each headerless extension, the parameters the reader decodes it with;
// the writer takes the same parameters as the defaults of those families, so
// that a file written with them reads back as it was written.
//
// | ext    | codec               | rate  | ch | bits | packing                 |
// |--------|---------------------|-------|----|------|-------------------------|
// | .vox   | Dialogic OKI ADPCM  | 8000  | 1  | 4    | high nibble first       |
// | .adpcm | Dialogic OKI ADPCM  | 8000  | 1  | 4    | high nibble first       |
// | .raw   | PCM signed LE       | 44100 | 2  | 16   | interleaved             |
// | .pcm   | PCM signed LE       | 44100 | 2  | 16   | interleaved             |
// | .gsm   | GSM 6.10            | 8000  | 1  | -    | 33-byte frames          |
// | .g721  | G.721 ADPCM         | 8000  | 1  | 4    | FFmpeg g726le (LSB first)|
// | .g723  | G.723 ADPCM         | 8000  | 1  | 3    | FFmpeg g726le (LSB first)|
// | .g726  | G.726 ADPCM         | 8000  | 1  | 4    | FFmpeg g726le (LSB first)|
//
// G.72x codewords are packed the way FFmpeg's g726le codec reads and writes
// them (first codeword in the lowest bits of the first byte): one packing for
// reader and writer. The G.723 and G.726 writers may use other codeword sizes
// (3/5 and 2..5 bits); such a file reads back correctly only with the
// table's size, since nothing in the file records it.

#include "platform/audio/AudioFormatInfo.h"

#include <QString>

#include <optional>

enum class HeaderlessPacking {
    Interleaved,    // whole samples, channels interleaved, little-endian
    HighNibbleFirst,// 4-bit codewords, first one in the high nibble
    LowBitsFirst,   // codewords packed from the lowest bit up (g726le)
    GsmFrames,      // raw 33-byte GSM 6.10 frames of 160 samples
};

struct HeaderlessFormat {
    const char* extension;  // lower case, with the dot
    AudioCodec codec;
    int sampleRate;
    int channels;
    int bitsPerSample;      // bits of a sample or codeword; 0 for GSM frames
    HeaderlessPacking packing;
};

// The parameters for a file name's extension (any letter case), or nothing
// when the name is not of a headerless type.
std::optional<HeaderlessFormat> HeaderlessFormatForName(const QString& fileName);
// The parameters of one extension (".vox", any case), or nothing.
std::optional<HeaderlessFormat> HeaderlessFormatForExtension(const QString& extension);
// The rate every reader takes a file of the extension at (".vox": 8,000 Hz),
// which a writer of that family must use; otherwise when it has no entry.
int HeaderlessSampleRate(const QString& extension, int otherwise);
