/*
 * Encodes 16-bit PCM to MP3 with libmp3lame. Configure is the only place that turns settings into
 * LAME parameters. Refusal runs it on a temporary handle to reject settings before any file is
 * opened, and open runs it again on the encoder's own handle and then opens the output. write
 * encodes each block into a buffer sized for LAME's worst case and appends the bytes. finish
 * flushes the encoder, may rewrite the first frame with the Xing/Info tag, then closes the handle
 * and the stream.
 */
#include "platform/audio/LameEncoder.h"

#include "platform/audio/LameVbrMode.h"

#include <lame/lame.h>

#include <memory>

namespace {

// This lets Refusal's temporary handle be released with lame_close on every return path.
struct LameCloser {
    void operator()(lame_global_flags* l) const { lame_close(l); }
};
using LameHandle = std::unique_ptr<lame_global_flags, LameCloser>;

// The one mapping from the settings to libmp3lame; false when LAME refuses
// them.
bool Configure(lame_global_flags* l, const MP3LameSettings& s)
{
    const bool mono = s.Channels == 1;
    // A Channels value of 1 means mono, and any other value is encoded as two channels.
    lame_set_num_channels(l, mono ? 1 : 2);
    lame_set_in_samplerate(l, s.Frequency);
    // The input and output rates are set equal so that LAME does not resample; Refusal checks
    // afterwards that LAME kept this rate.
    lame_set_out_samplerate(l, s.Frequency);
    // For two channels, ChannelMode 1 selects stereo and 4 selects dual channel; any other value
    // selects joint stereo.
    if (mono)
        lame_set_mode(l, MONO);
    else if (s.ChannelMode == 1)
        lame_set_mode(l, STEREO);
    else if (s.ChannelMode == 4)
        lame_set_mode(l, DUAL_CHANNEL);
    else
        lame_set_mode(l, JOINT_STEREO);
    // ChannelMode 3 keeps joint stereo but forces mid/side coding.
    if (!mono && s.ChannelMode == 3)
        lame_set_force_ms(l, 1);
    lame_set_quality(l, s.Quality);

    const vbr_mode mode = LameVbrMode(s.VBRMethod);
    lame_set_VBR(l, mode);
    // In CBR only Bitrate is used. In VBR, Bitrate becomes the minimum and MaxVBRBitrate the
    // maximum, and ABR also sets a mean.
    if (mode == vbr_off) {
        lame_set_brate(l, s.Bitrate);
    } else {
        lame_set_VBR_q(l, s.VBRQuality);
        lame_set_VBR_min_bitrate_kbps(l, s.Bitrate);
        lame_set_VBR_max_bitrate_kbps(l, s.MaxVBRBitrate);
        lame_set_VBR_hard_min(l, s.EnforceMinBitrate ? 1 : 0);
        if (mode == vbr_abr)
            lame_set_VBR_mean_bitrate_kbps(l, s.ABRBitrate);
    }
    lame_set_bWriteVbrTag(l, s.WriteVBRHeader ? 1 : 0);

    // A negative frequency leaves the filter to LAME, and a width is set only when it is positive.
    if (s.HighpassFrequency >= 0) {
        lame_set_highpassfreq(l, s.HighpassFrequency);
        if (s.HighpassWidth > 0)
            lame_set_highpasswidth(l, s.HighpassWidth);
    }
    if (s.LowpassFrequency >= 0) {
        lame_set_lowpassfreq(l, s.LowpassFrequency);
        if (s.LowpassWidth > 0)
            lame_set_lowpasswidth(l, s.LowpassWidth);
    }
    // ATHControl sets at most one of these flags: 1 for only ATH, 2 for no ATH, 3 for short-block
    // ATH, and 0 for none.
    lame_set_ATHonly(l, s.ATHControl == 1);
    lame_set_noATH(l, s.ATHControl == 2);
    lame_set_ATHshort(l, s.ATHControl == 3);
    lame_set_emphasis(l, s.emphasisCode());
    lame_set_error_protection(l, s.ErrorProtection ? 1 : 0);
    lame_set_allow_diff_short(l, s.DifferentBlockTypes ? 1 : 0);
    lame_set_disable_reservoir(l, s.BitReservoir ? 0 : 1);
    lame_set_no_short_blocks(l, s.ShortBlocks ? 0 : 1);
    lame_set_strict_ISO(l, s.ISOCompliance ? 1 : 0);
    lame_set_write_id3tag_automatic(l, 0);
    return lame_init_params(l) >= 0;
}

bool InRange(int v, int lo, int hi)
{
    return v >= lo && v <= hi;
}

}

LameEncoder::LameEncoder(const MP3LameSettings& settings)
    : AudioEncoder(settings.Frequency, settings.Channels == 1 ? 1 : 2), settings_(settings)
{
}

LameEncoder::~LameEncoder()
{
    if (lame_)
        lame_close(lame_);
    out_.close();
}

QString LameEncoder::Refusal(const MP3LameSettings& s)
{
    // The ranges are checked first, so LAME never receives an enum value outside them.
    if (!InRange(s.Channels, 1, 2) || !InRange(s.ChannelMode, 0, 4) || !InRange(s.Quality, 0, 9)
        || !InRange(s.VBRMethod, -1, 4) || !InRange(s.VBRQuality, 0, 9) || !InRange(s.ATHControl, 0, 3)
        || !InRange(s.Emphasis, 0, 2))
        return "MP3 settings outside their ranges";
    LameHandle l(lame_init());
    if (!l || !Configure(l.get(), s))
        return "LAME refuses these MP3 settings";
    // LAME can settle on another output rate or CBR bitrate than the one asked for; comparing what
    // it kept catches settings that MP3 cannot carry exactly.
    if (lame_get_out_samplerate(l.get()) != s.Frequency)
        return QString("MP3 does not carry %1 Hz").arg(s.Frequency);
    if (LameVbrMode(s.VBRMethod) == vbr_off && lame_get_brate(l.get()) != s.Bitrate)
        return QString("MP3 at %1 Hz does not carry %2 kbps").arg(s.Frequency).arg(s.Bitrate);
    // An empty string means that the settings are accepted.
    return {};
}

bool LameEncoder::open(int file)
{
    lame_ = lame_init();
    if (!lame_ || !Configure(lame_, settings_))
        return fail("LAME refuses these MP3 settings");
    if (!out_.open(file))
        return fail(out_.error());
    return true;
}

bool LameEncoder::write(const int16_t* samples, int frames)
{
    if (!lame_)
        return fail("The output is not open");
    // Worst case from lame.h: 1.25 * samples + 7200 bytes.
    buffer_.resize(static_cast<size_t>(frames) * 5 / 4 + 7200);
    // lame_encode_buffer_interleaved wants a mutable pointer but only reads.
    short* pcm = const_cast<short*>(reinterpret_cast<const short*>(samples));
    // For mono, the one channel is passed as both the left and the right input.
    const int bytes = channels() == 1
        ? lame_encode_buffer(lame_, pcm, pcm, frames, buffer_.data(), static_cast<int>(buffer_.size()))
        : lame_encode_buffer_interleaved(lame_, pcm, frames, buffer_.data(), static_cast<int>(buffer_.size()));
    if (bytes < 0)
        return fail("LAME failed to encode");
    // The byte count can be 0 while LAME is still holding samples back.
    if (!out_.write(buffer_.data(), bytes))
        return fail(out_.error());
    return true;
}

bool LameEncoder::finish()
{
    if (!lame_)
        return false;
    buffer_.resize(7200);
    const int bytes = lame_encode_flush(lame_, buffer_.data(), static_cast<int>(buffer_.size()));
    bool ok = bytes >= 0 && out_.write(buffer_.data(), bytes);
    if (ok && settings_.WriteVBRHeader) {
        // The first frame was left empty for the Xing/Info header, which
        // only now knows the frame count.
        unsigned char tag[2880];
        // A tag bigger than the buffer is not written, and the first frame is left as it is.
        const size_t size = lame_get_lametag_frame(lame_, tag, sizeof tag);
        if (size > 0 && size <= sizeof tag)
            ok = out_.overwriteStart(tag, static_cast<qint64>(size));
    }
    // Nulling the handle keeps the destructor from closing it twice and makes a later write fail
    // with "not open".
    lame_close(lame_);
    lame_ = nullptr;
    // The stream is closed even when the flush or the tag failed.
    if (!out_.close() || !ok)
        return fail("The MP3 file could not be completed");
    return true;
}
