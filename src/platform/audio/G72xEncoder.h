#pragma once
// FFmpeg g726le back end: headerless G.721, G.723 and G.726 codewords, packed
// as HeaderlessFormats.h gives them (the reader uses the same codec).

#include "AudioEncoder.h"
#include "EncodedStream.h"
#include "FfmpegAudioCodec.h"

class G72xEncoder : public AudioEncoder {
public:
    G72xEncoder(int sampleRate, int bits);

    // The rate and codeword size FFmpeg's encoder serves: 8,000 Hz (the
    // codec is defined for it), 2 to 5 bits.
    static bool Serves(int sampleRate, int bits) { return sampleRate == 8000 && bits >= 2 && bits <= 5; }

    bool open(const QString& path) override;
    bool write(const int16_t* samples, int frames) override;
    bool finish() override;

private:
    int bits_;
    FfmpegAudioCodec codec_;
    EncodedStream out_;
};
