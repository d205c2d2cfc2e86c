/*
 * Drives one FFmpeg audio encoder, found by name, and hands every packet it produces to a sink
 * that the caller passes in. open() must succeed before write() or finish() is called. write()
 * gathers interleaved 16-bit samples in pending_ and sends only whole frames of frameSize_.
 * finish() sends the remainder, padded with silence unless the codec takes a short last frame, and
 * then drains the encoder. sendFrame copies samples as they are for packed 16-bit encoders and
 * converts them to planar float otherwise; each frame's pts counts samples from the start.
 */
#include "platform/audio/FfmpegAudioCodec.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/channel_layout.h>
}

#include <algorithm>

// The av_*_free calls accept null pointers, so a codec whose open() failed part way is released
// too.
FfmpegAudioCodec::~FfmpegAudioCodec()
{
    av_packet_free(&packet_);
    av_frame_free(&frame_);
    avcodec_free_context(&context_);
}

bool FfmpegAudioCodec::open(const char* encoderName, int sampleRate, int channels, int64_t bitRate)
{
    const AVCodec* codec = avcodec_find_encoder_by_name(encoderName);
    if (!codec) {
        error_ = QString("FFmpeg has no %1 encoder").arg(encoderName);
        return false;
    }
    context_ = avcodec_alloc_context3(codec);
    frame_ = av_frame_alloc();
    packet_ = av_packet_alloc();
    if (!context_ || !frame_ || !packet_) {
        error_ = "Out of memory";
        return false;
    }
    context_->sample_rate = sampleRate;
    av_channel_layout_default(&context_->ch_layout, channels);
    context_->bit_rate = bitRate;
    // With a time base of one sample, the pts that sendFrame advances by frames is a sample count.
    context_->time_base = AVRational{1, sampleRate};
    // Both our codecs take one sample format; prefer packed 16 bit.
    context_->sample_fmt = codec->sample_fmts ? codec->sample_fmts[0] : AV_SAMPLE_FMT_S16;
    for (const AVSampleFormat* f = codec->sample_fmts; f && *f != AV_SAMPLE_FMT_NONE; ++f)
        if (*f == AV_SAMPLE_FMT_S16)
            context_->sample_fmt = AV_SAMPLE_FMT_S16;
    // sendFrame converts only into these two formats, so any other codec is refused here, before
    // it is opened.
    if (context_->sample_fmt != AV_SAMPLE_FMT_S16 && context_->sample_fmt != AV_SAMPLE_FMT_FLTP) {
        error_ = "Unsupported encoder sample format";
        return false;
    }
    char why[AV_ERROR_MAX_STRING_SIZE] = {};
    if (const int err = avcodec_open2(context_, codec, nullptr); err < 0) {
        av_strerror(err, why, sizeof why);
        error_ = QString("%1: %2").arg(encoderName, why);
        return false;
    }
    const bool variable = codec->capabilities & AV_CODEC_CAP_VARIABLE_FRAME_SIZE;
    // Codecs with a variable frame size, or ones that report none, are fed frames of 4096 samples
    // per channel.
    frameSize_ = (variable || context_->frame_size <= 0) ? 4096 : context_->frame_size;
    // These codecs take the tail as a short frame, while the others need it padded to a full frame
    // in finish().
    smallLastFrame_ = variable || (codec->capabilities & AV_CODEC_CAP_SMALL_LAST_FRAME);
    return true;
}

bool FfmpegAudioCodec::write(const int16_t* samples, int frames, const PacketSink& sink)
{
    const int ch = context_->ch_layout.nb_channels;
    pending_.insert(pending_.end(), samples, samples + static_cast<size_t>(frames) * ch);
    const size_t whole = static_cast<size_t>(frameSize_) * ch;
    size_t used = 0;
    bool ok = true;
    // With frameSize_ 1152 in stereo, whole is 2304 samples: 5000 pending samples send two frames
    // and keep 392.
    while (pending_.size() - used >= whole) {
        // Every whole frame is still sent after one fails, and ok keeps the failure.
        ok = sendFrame(pending_.data() + used, frameSize_, sink) && ok;
        used += whole;
    }
    // A single erase after the loop moves the leftover samples to the front once, not once per
    // frame.
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(used));
    return ok;
}

bool FfmpegAudioCodec::finish(const PacketSink& sink)
{
    const int ch = context_->ch_layout.nb_channels;
    bool ok = true;
    if (!pending_.empty()) {
        const int frames = static_cast<int>(pending_.size()) / ch;
        // For example, 300 leftover frames with frameSize_ 1024 get 724 frames of zeros appended.
        if (!smallLastFrame_)
            pending_.resize(static_cast<size_t>(frameSize_) * ch, 0);
        ok = sendFrame(pending_.data(), smallLastFrame_ ? frames : frameSize_, sink);
        pending_.clear();
    }
    // A null frame puts the encoder into draining, so receive() collects the packets it still
    // held.
    avcodec_send_frame(context_, nullptr);
    return receive(sink) && ok;
}

bool FfmpegAudioCodec::sendFrame(const int16_t* samples, int frames, const PacketSink& sink)
{
    const int ch = context_->ch_layout.nb_channels;
    // Releases the previous frame's buffers, so that av_frame_get_buffer allocates new ones sized
    // for this frame.
    av_frame_unref(frame_);
    frame_->nb_samples = frames;
    frame_->format = context_->sample_fmt;
    frame_->sample_rate = context_->sample_rate;
    frame_->pts = nextPts_;
    nextPts_ += frames;
    av_channel_layout_copy(&frame_->ch_layout, &context_->ch_layout);
    if (av_frame_get_buffer(frame_, 0) < 0) {
        error_ = "Out of memory";
        return false;
    }
    if (context_->sample_fmt == AV_SAMPLE_FMT_S16) {
        std::copy(samples, samples + static_cast<size_t>(frames) * ch, reinterpret_cast<int16_t*>(frame_->data[0]));
    } else {
        for (int c = 0; c < ch; ++c) {
            float* plane = reinterpret_cast<float*>(frame_->extended_data[c]);
            for (int i = 0; i < frames; ++i)
                plane[i] = samples[i * ch + c] / 32768.0f;
        }
    }
    if (avcodec_send_frame(context_, frame_) < 0) {
        error_ = "The encoder refused a frame";
        return false;
    }
    return receive(sink);
}

bool FfmpegAudioCodec::receive(const PacketSink& sink)
{
    bool ok = true;
    // Takes every packet that is ready now and stops when the encoder wants more input or has
    // drained. A sink failure is remembered, but the remaining packets are still passed on and
    // released.
    while (avcodec_receive_packet(context_, packet_) == 0) {
        if (!sink(packet_))
            ok = false;
        av_packet_unref(packet_);
    }
    return ok;
}
