#include "platform/audio/WmaEncoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include "platform/files/SystemErrorText.h"

#include <QFile>

namespace {

// Why FFmpeg's file output refused a write: the system's words when it
// passed on the system's error (a full disk), else how says.
QString WriteFailureText(int code, const char* how)
{
    // AVERROR(e) is -e for the system's error numbers; FFmpeg's own codes
    // are tags far outside their range.
    if (code < 0 && -code < 4096)
        return SystemErrorText(AVUNERROR(code));
    return QString::fromLatin1(how);
}

}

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
    // Each packet goes to the file as it is written, so that a full disk
    // shows at the block that hit it rather than at some later flush.
    format_->flush_packets = 1;
    if (const int err = avio_open(&format_->pb, url.constData(), AVIO_FLAG_WRITE); err < 0)
        return fail(WriteFailureText(err, "The WMA file could not be created"));
    if (avformat_write_header(format_, nullptr) < 0)
        return fail(WriteFailureText(format_->pb->error, "The WMA header could not be written"));
    headerWritten_ = true;
    return true;
}

FfmpegAudioCodec::PacketSink WmaEncoder::sink()
{
    return [this](AVPacket* p) {
        av_packet_rescale_ts(p, codec_.context()->time_base, stream_->time_base);
        p->stream_index = stream_->index;
        const int written = av_write_frame(format_, p);
        // A frame the file output took into its buffer fails only at the
        // buffer's flush, as the output's error.
        const int error = written < 0 ? written : format_->pb->error;
        if (error < 0 && ioError_ >= 0)
            ioError_ = error;
        return error >= 0;
    };
}

bool WmaEncoder::write(const int16_t* samples, int frames)
{
    if (!headerWritten_)
        return fail("The output is not open");
    ioError_ = 0;
    if (codec_.write(samples, frames, sink()))
        return true;
    return fail(WriteFailureText(ioError_, "The WMA file could not take a block"));
}

bool WmaEncoder::finish()
{
    if (!headerWritten_)
        return false;
    ioError_ = 0;
    bool ok = codec_.finish(sink());
    ok = av_write_trailer(format_) >= 0 && ok;
    avio_flush(format_->pb);
    const int error = ioError_ < 0 ? ioError_ : format_->pb->error;
    ok = error >= 0 && ok;
    const int closed = avio_closep(&format_->pb);
    ok = closed >= 0 && ok;
    headerWritten_ = false;
    if (!ok)
        return fail(WriteFailureText(error < 0 ? error : closed, "The WMA file could not be completed"));
    return true;
}
