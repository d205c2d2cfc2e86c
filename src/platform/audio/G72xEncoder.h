#pragma once
// FFmpeg g726le back end: headerless G.721, G.723 and G.726 codewords, packed
// as HeaderlessFormats.h gives them (the reader uses the same codec).

#include "platform/audio/AudioEncoder.h"
#include "platform/audio/EncodedStream.h"
#include "platform/audio/FfmpegAudioCodec.h"

class G72xEncoder : public AudioEncoder {
public:
    G72xEncoder(int sampleRate, int bits);

    // The rate and codeword size FFmpeg's encoder serves: 8,000 Hz (the
    // codec is defined for it), 2 to 5 bits.
    static bool Serves(int sampleRate, int bits) { return sampleRate == 8000 && bits >= 2 && bits <= 5; }

    bool open(int file) override;
    bool write(const int16_t* samples, int frames) override;
    bool finish() override;
    // The stream holds whole blocks only (see EncodedStream::write).
    bool finishCut() override { return out_.close() || fail("The G.72x file could not be completed"); }

private:
    int bits_;
    FfmpegAudioCodec codec_;
    EncodedStream out_;
};
