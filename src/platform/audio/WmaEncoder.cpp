#include "platform/audio/WmaEncoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include "platform/files/OutputOpening.h"
#include "platform/files/SystemErrorText.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

constexpr int kOutputBufferBytes = 64 * 1024;

// FFmpeg's output over the copy's descriptor: every write goes in whole or
// fails with the system's error, as its own file output does.
#if LIBAVFORMAT_VERSION_MAJOR >= 61
int WriteToDescriptor(void* opaque, const uint8_t* data, int size)
#else
int WriteToDescriptor(void* opaque, uint8_t* data, int size)
#endif
{
    const int fd = *static_cast<int*>(opaque);
    int done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, data + done, size_t(size - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return AVERROR(errno);
        if (n == 0)
            return AVERROR(ENOSPC);
        done += int(n);
    }
    return done;
}

int64_t SeekDescriptor(void* opaque, int64_t offset, int whence)
{
    const int fd = *static_cast<int*>(opaque);
    if (whence & AVSEEK_SIZE) {
        struct stat st {};
        return ::fstat(fd, &st) == 0 ? int64_t(st.st_size) : AVERROR(errno);
    }
    const off_t at = ::lseek(fd, off_t(offset), whence & ~AVSEEK_FORCE);
    return at < 0 ? AVERROR(errno) : int64_t(at);
}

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
    closeOutput();
    if (format_)
        avformat_free_context(format_);
}

int WmaEncoder::closeOutput()
{
    int result = 0;
    if (format_ && format_->pb) {
        avio_flush(format_->pb);
        result = format_->pb->error;
        av_freep(&format_->pb->buffer);
        avio_context_free(&format_->pb);
    }
    if (fd_ >= 0 && ::close(std::exchange(fd_, -1)) != 0 && result >= 0)
        result = AVERROR(errno);
    return result;
}

bool WmaEncoder::open(int file)
{
    if (!codec_.open("wmav2", sampleRate(), channels(), kbps_ * 1000LL))
        return fail(codec_.error());
    if (avformat_alloc_output_context2(&format_, nullptr, "asf", nullptr) < 0 || !format_)
        return fail("FFmpeg has no ASF muxer");
    stream_ = avformat_new_stream(format_, nullptr);
    if (!stream_ || avcodec_parameters_from_context(stream_->codecpar, codec_.context()) < 0)
        return fail("The WMA stream could not be set up");
    stream_->time_base = AVRational{1, sampleRate()};
    // Each packet goes to the file as it is written, so that a full disk
    // shows at the block that hit it rather than at some later flush.
    format_->flush_packets = 1;
    // The output goes through the copy's descriptor, never a name.
    fd_ = OpenOutputForWriting(file);
    if (fd_ < 0)
        return fail(SystemErrorText(errno));
    auto* buffer = static_cast<unsigned char*>(av_malloc(kOutputBufferBytes));
    format_->pb = buffer ? avio_alloc_context(buffer, kOutputBufferBytes, 1, &fd_, nullptr, WriteToDescriptor, SeekDescriptor)
                         : nullptr;
    if (!format_->pb) {
        av_free(buffer);
        return fail("The WMA file could not be created");
    }
    format_->flags |= AVFMT_FLAG_CUSTOM_IO;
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
    const int closed = closeOutput();
    ok = closed >= 0 && ok;
    headerWritten_ = false;
    if (!ok)
        return fail(WriteFailureText(error < 0 ? error : closed, "The WMA file could not be completed"));
    return true;
}
