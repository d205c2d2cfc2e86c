#pragma once
// FFmpeg back end for Windows Media Audio: wmav2 in an ASF file.

#include "platform/audio/AudioEncoder.h"
#include "platform/audio/FfmpegAudioCodec.h"
#include "platform/audio/WmaProfiles.h"

struct AVFormatContext;
struct AVStream;

class WmaEncoder : public AudioEncoder {
public:
    explicit WmaEncoder(const WmaProfile& profile);
    ~WmaEncoder() override;

    bool open(const QString& path) override;
    bool write(const int16_t* samples, int frames) override;
    bool finish() override;

private:
    FfmpegAudioCodec::PacketSink sink();

    int kbps_;
    FfmpegAudioCodec codec_;
    AVFormatContext* format_ = nullptr;
    AVStream* stream_ = nullptr;
    bool headerWritten_ = false;
    int ioError_ = 0;  // the first error of the file output in this call, AVERROR(e)
};
