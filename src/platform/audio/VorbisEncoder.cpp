/*
 * Encodes interleaved 16-bit PCM into Ogg Vorbis with libvorbis and libogg, writing pages through
 * EncodedStream. Setup picks quality-based VBR when quality is 0 or more, and managed bitrates
 * otherwise. Refusal runs Setup on a throwaway vorbis_info to test a format. open builds the State
 * and writes the three header packets on their own pages. write feeds samples and drains whole
 * pages, and finish marks the end of input and drains with flushing. State::started records that
 * the dsp, block, comment and stream were set up, so the destructor clears only what open
 * initialised.
 */
#include "platform/audio/VorbisEncoder.h"

#include "platform/audio/OutputFormats.h"

#include <vorbis/vorbisenc.h>

#include <QRandomGenerator>

namespace {

long Bps(int kbps)
{
    // Zero or negative kbps becomes -1, which vorbis_encode_init takes as that bitrate left unset.
    // For example, 128 gives 128000.
    return kbps > 0 ? kbps * 1000L : -1;
}

// The one setup of vorbisenc for a format; 0 when it takes it.
int Setup(vorbis_info* vi, int rate, int channels, int nominal, int min, int max, int quality)
{
    // quality is in thousandths: 500 gives vorbis quality 0.5.
    if (quality >= 0)
        return vorbis_encode_init_vbr(vi, channels, rate, quality / 1000.0f);
    return vorbis_encode_init(vi, channels, rate, Bps(max), Bps(nominal), Bps(min));
}

}

struct VorbisEncoder::State {
    vorbis_info info;
    vorbis_comment comment;
    vorbis_dsp_state dsp;
    vorbis_block block;
    ogg_stream_state stream;
    bool started = false;
};

VorbisEncoder::VorbisEncoder(const OggOutput& f)
    : AudioEncoder(f.sampleRate, f.channels), nominal_(f.nominalKbps), min_(f.minKbps), max_(f.maxKbps),
      quality_(f.quality)
{
}

VorbisEncoder::~VorbisEncoder()
{
    if (state_ && state_->started) {
        ogg_stream_clear(&state_->stream);
        vorbis_block_clear(&state_->block);
        vorbis_dsp_clear(&state_->dsp);
        vorbis_comment_clear(&state_->comment);
    }
    if (state_)
        vorbis_info_clear(&state_->info);
    out_.close();
}

QString VorbisEncoder::Refusal(const OggOutput& f)
{
    // Bitrate mode (quality below 0) needs a positive nominal rate, while min and max may stay
    // unset.
    if (f.channels < 1 || f.channels > 2 || f.quality > 1000 || (f.quality < 0 && f.nominalKbps <= 0))
        return "Ogg Vorbis settings outside their ranges";
    vorbis_info vi;
    vorbis_info_init(&vi);
    const int result = Setup(&vi, f.sampleRate, f.channels, f.nominalKbps, f.minKbps, f.maxKbps, f.quality);
    vorbis_info_clear(&vi);
    if (result != 0)
        return QString("Ogg Vorbis does not carry this format at %1 Hz").arg(f.sampleRate);
    return {};
}

bool VorbisEncoder::open(int file)
{
    state_ = std::make_unique<State>();
    State& s = *state_;
    vorbis_info_init(&s.info);
    if (Setup(&s.info, sampleRate(), channels(), nominal_, min_, max_, quality_) != 0)
        return fail("libvorbis refuses this Ogg Vorbis format");
    vorbis_comment_init(&s.comment);
    vorbis_analysis_init(&s.dsp, &s.info);
    vorbis_block_init(&s.dsp, &s.block);
    // The stream's serial number is a random value masked to a non-negative 31-bit int.
    ogg_stream_init(&s.stream, static_cast<int>(QRandomGenerator::global()->generate() & 0x7fffffff));
    // started is set before out_.open, so the destructor still clears the codec state when the
    // file cannot be opened.
    s.started = true;
    if (!out_.open(file))
        return fail(out_.error());

    ogg_packet id, comments, codebooks;
    // The header packets must enter the stream in this order: identification, comments, codebooks.
    vorbis_analysis_headerout(&s.dsp, &s.comment, &id, &comments, &codebooks);
    ogg_stream_packetin(&s.stream, &id);
    ogg_stream_packetin(&s.stream, &comments);
    ogg_stream_packetin(&s.stream, &codebooks);
    // The headers stand on pages of their own, as Ogg Vorbis requires.
    ogg_page page;
    while (ogg_stream_flush(&s.stream, &page) != 0)
        if (!out_.write(page.header, page.header_len) || !out_.write(page.body, page.body_len))
            return fail(out_.error());
    return true;
}

bool VorbisEncoder::write(const int16_t* samples, int frames)
{
    if (!state_ || !state_->started)
        return fail("The output is not open");
    const int ch = channels();
    float** buffer = vorbis_analysis_buffer(&state_->dsp, frames);
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < ch; ++c)
            buffer[c][i] = samples[i * ch + c] / 32768.0f;
    vorbis_analysis_wrote(&state_->dsp, frames);
    return drain(false);
}

bool VorbisEncoder::drain(bool flushAll)
{
    State& s = *state_;
    bool ok = true;
    ogg_packet packet;
    ogg_page page;
    // blockout yields each block ready for analysis, and bitrate_flushpacket yields the packets
    // ready for it. pageout emits only full pages, while flush forces out partial ones.
    while (vorbis_analysis_blockout(&s.dsp, &s.block) == 1) {
        vorbis_analysis(&s.block, nullptr);
        vorbis_bitrate_addblock(&s.block);
        while (vorbis_bitrate_flushpacket(&s.dsp, &packet) == 1) {
            ogg_stream_packetin(&s.stream, &packet);
            // Every page is still written after a failed write, but ok is and-ed in, so one
            // failure sticks until the end.
            while (flushAll ? ogg_stream_flush(&s.stream, &page) : ogg_stream_pageout(&s.stream, &page))
                ok = out_.write(page.header, page.header_len) && out_.write(page.body, page.body_len) && ok;
        }
    }
    if (flushAll)
        while (ogg_stream_flush(&s.stream, &page) != 0)
            ok = out_.write(page.header, page.header_len) && out_.write(page.body, page.body_len) && ok;
    return ok ? true : fail(out_.error());
}

bool VorbisEncoder::finish()
{
    if (!state_ || !state_->started)
        return false;
    // A zero count tells libvorbis the input is over, so drain(true) pulls out the last packets
    // and flushes them.
    vorbis_analysis_wrote(&state_->dsp, 0);
    const bool ok = drain(true);
    // out_ is closed even when draining failed, and either failure gives the same message.
    if (!out_.close() || !ok)
        return fail("The Ogg Vorbis file could not be completed");
    return true;
}
