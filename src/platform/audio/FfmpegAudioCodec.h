#pragma once
// An opened FFmpeg audio encoder fed with interleaved 16-bit PCM: gathers
// samples into the codec's frame size, converts them to its sample format and
// hands every packet it makes to a sink. Shared by the G.72x and the WMA back
// ends.

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

struct AVCodecContext;
struct AVFrame;
struct AVPacket;

class FfmpegAudioCodec {
public:
    using PacketSink = std::function<bool(AVPacket*)>;

    ~FfmpegAudioCodec();

    // Opens the named encoder; false with error() on failure.
    bool open(const char* encoderName, int sampleRate, int channels, int64_t bitRate);
    AVCodecContext* context() const { return context_; }
    // Encodes the samples (whole frames are sent at once, the rest waits).
    // False when the sink refused a packet.
    bool write(const int16_t* samples, int frames, const PacketSink& sink);
    // Sends what waits (padded with silence when the codec needs whole
    // frames) and drains the encoder.
    bool finish(const PacketSink& sink);
    QString error() const { return error_; }

private:
    bool sendFrame(const int16_t* samples, int frames, const PacketSink& sink);
    bool receive(const PacketSink& sink);

    AVCodecContext* context_ = nullptr;
    AVFrame* frame_ = nullptr;
    AVPacket* packet_ = nullptr;
    int frameSize_ = 0;
    bool smallLastFrame_ = false;
    int64_t nextPts_ = 0;  // in samples
    std::vector<int16_t> pending_;
    QString error_;
};
