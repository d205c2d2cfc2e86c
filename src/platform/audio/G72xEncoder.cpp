/*
 * Encodes mono 16-bit samples to headerless G.72x codewords with FFmpeg's g726le encoder and
 * appends each packet unchanged to an EncodedStream. open opens the codec and then the output
 * file, and it must succeed before write feeds frames through the codec; finish drains the codec
 * and closes the stream.
 */
#include "platform/audio/G72xEncoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
}

namespace {

// The G.72x codewords go out as FFmpeg packs them, with nothing around them.
FfmpegAudioCodec::PacketSink RawSink(EncodedStream& out)
{
    return [&out](AVPacket* p) { return out.write(p->data, p->size); };
}

}

G72xEncoder::G72xEncoder(int sampleRate, int bits) : AudioEncoder(sampleRate, 1), bits_(bits) {}

bool G72xEncoder::open(int file)
{
    // The codeword size is passed as a bit rate of bits times rate, so 4 bits at 8,000 Hz gives
    // 32,000 bit/s.
    if (!codec_.open("g726le", sampleRate(), 1, static_cast<int64_t>(bits_) * sampleRate()))
        return fail(codec_.error());
    if (!out_.open(file))
        return fail(out_.error());
    return true;
}

bool G72xEncoder::write(const int16_t* samples, int frames)
{
    if (!codec_.context())
        return fail("The output is not open");
    return codec_.write(samples, frames, RawSink(out_)) ? true : fail(out_.error());
}

bool G72xEncoder::finish()
{
    if (!codec_.context())
        return false;
    const bool ok = codec_.finish(RawSink(out_));
    if (!out_.close() || !ok)
        return fail("The G.72x file could not be completed");
    return true;
}
