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

    bool open(int file) override;
    bool write(const int16_t* samples, int frames) override;
    bool finish() override;

private:
    FfmpegAudioCodec::PacketSink sink();
    // Flushes and frees the output over the descriptor and closes it: the
    // output's error, else close's, as AVERROR(e); 0 when all went in.
    int closeOutput();

    int kbps_;
    FfmpegAudioCodec codec_;
    AVFormatContext* format_ = nullptr;
    AVStream* stream_ = nullptr;
    int fd_ = -1;  // the writer's own descriptor on the copy
    bool headerWritten_ = false;
    int ioError_ = 0;  // the first error of the file output in this call, AVERROR(e)
};
