#pragma once
// libsndfile back end: WAV (PCM, IMA ADPCM, GSM 6.10, G.721, a template's
// codec), Dialogic VOX and headerless PCM, A-law and mu-law.

#include "platform/audio/AudioEncoder.h"

#include <sndfile.h>

class SndfileEncoder : public AudioEncoder {
public:
    SndfileEncoder(int sndfileFormat, int sampleRate, int channels);
    ~SndfileEncoder() override;

    // Whether libsndfile writes this format (format, rate, channels).
    static bool Writes(int sndfileFormat, int sampleRate, int channels);

    bool open(int file) override;
    bool write(const int16_t* samples, int frames) override;
    bool finish() override;

private:
    int format_;
    SNDFILE* file_ = nullptr;
    int fd_ = -1;
};
