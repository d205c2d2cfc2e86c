/*
 * Encodes interleaved 16-bit PCM into MPEG layer 2 with twolame and writes the bytes through
 * EncodedStream. Configured builds and checks a twolame_options for one format. Refusal uses it to
 * test a format without touching any file, and open uses it again to keep the options for the
 * encoding. write encodes each batch and hands the bytes to the stream. finish flushes the
 * encoder, frees the options and closes the stream, after which write fails.
 */
#include "platform/audio/TwolameEncoder.h"

#include <twolame.h>

namespace {

twolame_options* Configured(int sampleRate, int kbps, int mode)
{
    // Modes outside 1..5 are refused before twolame_init, which keeps kModes[mode - 1] in range.
    if (mode < 1 || mode > 5)
        return nullptr;
    twolame_options* t = twolame_init();
    if (!t)
        return nullptr;
    // Modes 3 and 4 both become joint stereo; forced joint is only written as joint.
    static const TWOLAME_MPEG_mode kModes[] = {TWOLAME_MONO, TWOLAME_STEREO, TWOLAME_JOINT_STEREO,
        TWOLAME_JOINT_STEREO, TWOLAME_DUAL_CHANNEL};
    twolame_set_num_channels(t, TwolameEncoder::ChannelsOfMode(mode));
    twolame_set_in_samplerate(t, sampleRate);
    twolame_set_out_samplerate(t, sampleRate);
    twolame_set_mode(t, kModes[mode - 1]);
    twolame_set_bitrate(t, kbps);
    // A bitrate that twolame accepts but reports back changed also counts as a refusal, so the
    // output carries exactly kbps.
    if (twolame_init_params(t) != 0 || twolame_get_bitrate(t) != kbps) {
        twolame_close(&t);
        return nullptr;
    }
    return t;
}

}

TwolameEncoder::TwolameEncoder(int sampleRate, int kbps, int mode)
    : AudioEncoder(sampleRate, TwolameEncoder::ChannelsOfMode(mode)), kbps_(kbps), mode_(mode)
{
}

TwolameEncoder::~TwolameEncoder()
{
    if (twolame_)
        twolame_close(&twolame_);
    out_.close();
}

QString TwolameEncoder::Refusal(int sampleRate, int kbps, int mode)
{
    twolame_options* t = Configured(sampleRate, kbps, mode);
    if (!t)
        return QString("MP2 does not carry %1 Hz at %2 kbps in mode %3").arg(sampleRate).arg(kbps).arg(mode);
    twolame_close(&t);
    return {};
}

bool TwolameEncoder::open(int file)
{
    twolame_ = Configured(sampleRate(), kbps_, mode_);
    if (!twolame_)
        return fail("twolame refuses this MP2 format");
    if (!out_.open(file))
        return fail(out_.error());
    return true;
}

bool TwolameEncoder::write(const int16_t* samples, int frames)
{
    if (!twolame_)
        return fail("The output is not open");
    // Frames of 1,152 samples at up to 384 kbps: well under 1.25 bytes per
    // input frame plus one frame.
    buffer_.resize(static_cast<size_t>(frames) * 5 / 4 + 16384);
    const int bytes = twolame_encode_buffer_interleaved(twolame_, samples, frames, buffer_.data(),
        static_cast<int>(buffer_.size()));
    if (bytes < 0)
        return fail("twolame failed to encode");
    if (!out_.write(buffer_.data(), bytes))
        return fail(out_.error());
    return true;
}

bool TwolameEncoder::finish()
{
    if (!twolame_)
        return false;
    buffer_.resize(16384);
    const int bytes = twolame_encode_flush(twolame_, buffer_.data(), static_cast<int>(buffer_.size()));
    const bool ok = bytes >= 0 && out_.write(buffer_.data(), bytes);
    // The options are freed before the stream is closed, so even a failed close leaves the encoder
    // shut, and a second finish returns false.
    twolame_close(&twolame_);
    twolame_ = nullptr;
    if (!out_.close() || !ok)
        return fail("The MP2 file could not be completed");
    return true;
}
