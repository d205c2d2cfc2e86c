#pragma once
// LAME back end: MP3 with every MP3LameSettings member.

#include "platform/audio/AudioEncoder.h"
#include "platform/audio/AudioFormatInfo.h"
#include "platform/audio/EncodedStream.h"
#include "platform/audio/MP3LameSettings.h"

#include <vector>

typedef struct lame_global_struct lame_global_flags;

class LameEncoder : public AudioEncoder {
public:
    explicit LameEncoder(const MP3LameSettings& settings);
    ~LameEncoder() override;

    // Empty when LAME encodes these settings as they are (rate, and for a
    // constant bit rate the bit rate itself); otherwise why not.
    static QString Refusal(const MP3LameSettings& settings);
    static AudioFormatInfo Describe(const MP3LameSettings& settings);

    bool open(int file) override;
    bool write(const int16_t* samples, int frames) override;
    bool finish() override;
    // The stream holds whole blocks only (see EncodedStream::write).
    bool finishCut() override { return out_.close() || fail("The MP3 file could not be completed"); }

private:
    MP3LameSettings settings_;
    lame_global_flags* lame_ = nullptr;
    EncodedStream out_;
    std::vector<unsigned char> buffer_;
};
