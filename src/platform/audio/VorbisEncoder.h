#pragma once
// libvorbis + vorbisenc back end: Ogg Vorbis by managed bit rate (nominal,
// minimum, maximum) or by quality.

#include "platform/audio/AudioEncoder.h"
#include "platform/audio/AudioFormatInfo.h"
#include "platform/audio/EncodedStream.h"

#include <memory>

struct OggOutput;

class VorbisEncoder : public AudioEncoder {
public:
    explicit VorbisEncoder(const OggOutput& format);
    ~VorbisEncoder() override;

    static QString Refusal(const OggOutput& format);
    static AudioFormatInfo Describe(const OggOutput& format);

    bool open(int file) override;
    bool write(const int16_t* samples, int frames) override;
    bool finish() override;
    // The stream holds whole blocks only (see EncodedStream::write).
    bool finishCut() override { return out_.close() || fail("The Ogg Vorbis file could not be completed"); }

private:
    struct State;
    bool drain(bool flushAll);

    int nominal_, min_, max_, quality_;
    std::unique_ptr<State> state_;
    EncodedStream out_;
};
