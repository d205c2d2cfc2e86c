#pragma once
// twolame back end: MPEG audio layer 2.

#include "platform/audio/AudioEncoder.h"
#include "platform/audio/AudioFormatInfo.h"
#include "platform/audio/EncodedStream.h"

#include <vector>

struct twolame_options_struct;

class TwolameEncoder : public AudioEncoder {
public:
    // mode: 1 mono, 2 stereo, 3 joint, 4 forced joint (written as joint),
    // 5 dual channel.
    TwolameEncoder(int sampleRate, int kbps, int mode);
    ~TwolameEncoder() override;

    static QString Refusal(int sampleRate, int kbps, int mode);
    static AudioFormatInfo Describe(int sampleRate, int kbps, int mode);
    static int ChannelsOfMode(int mode) { return mode == 1 ? 1 : 2; }

    bool open(int file) override;
    bool write(const int16_t* samples, int frames) override;
    bool finish() override;
    // The stream holds whole blocks only (see EncodedStream::write).
    bool finishCut() override { return out_.close() || fail("The MP2 file could not be completed"); }

private:
    int kbps_;
    int mode_;
    twolame_options_struct* twolame_ = nullptr;
    EncodedStream out_;
    std::vector<unsigned char> buffer_;
};
