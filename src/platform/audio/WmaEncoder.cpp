#include "WmaEncoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <QFile>

WmaEncoder::WmaEncoder(const WmaProfile& profile)
    : AudioEncoder(profile.sampleRate, profile.channels), kbps_(profile.kbps)
{
}

WmaEncoder::~WmaEncoder()
{
    if (format_) {
        avio_closep(&format_->pb);
        avformat_free_context(format_);
    }
}

bool WmaEncoder::open(const QString& path)
{
    if (!codec_.open("wmav2", sampleRate(), channels(), kbps_ * 1000LL))
        return fail(codec_.error());
    // "file:" keeps FFmpeg from reading the name as any other protocol.
    const QByteArray url = "file:" + QFile::encodeName(path);
    if (avformat_alloc_output_context2(&format_, nullptr, "asf", url.constData()) < 0 || !format_)
        return fail("FFmpeg has no ASF muxer");
    stream_ = avformat_new_stream(format_, nullptr);
    if (!stream_ || avcodec_parameters_from_context(stream_->codecpar, codec_.context()) < 0)
        return fail("The WMA stream could not be set up");
    stream_->time_base = AVRational{1, sampleRate()};
    if (avio_open(&format_->pb, url.constData(), AVIO_FLAG_WRITE) < 0)
        return fail("The WMA file could not be created");
    if (avformat_write_header(format_, nullptr) < 0)
        return fail("The WMA header could not be written");
    headerWritten_ = true;
    return true;
}

FfmpegAudioCodec::PacketSink WmaEncoder::sink()
{
    return [this](AVPacket* p) {
        av_packet_rescale_ts(p, codec_.context()->time_base, stream_->time_base);
        p->stream_index = stream_->index;
        return av_write_frame(format_, p) >= 0 && format_->pb->error >= 0;
    };
}

bool WmaEncoder::write(const int16_t* samples, int frames)
{
    if (!headerWritten_)
        return fail("The output is not open");
    return codec_.write(samples, frames, sink()) ? true : fail("The WMA file could not take a block");
}

bool WmaEncoder::finish()
{
    if (!headerWritten_)
        return false;
    bool ok = codec_.finish(sink());
    ok = av_write_trailer(format_) >= 0 && ok;
    avio_flush(format_->pb);
    ok = format_->pb->error >= 0 && ok;
    ok = avio_closep(&format_->pb) >= 0 && ok;
    headerWritten_ = false;
    if (!ok)
        return fail("The WMA file could not be completed");
    return true;
}
