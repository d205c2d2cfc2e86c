/*
 * Encodes 44,100 Hz interleaved stereo 16-bit blocks straight through LAME, twolame or libvorbis
 * into a stdio file, and lists the benchmarked formats, each with the writer's setter, a bare
 * encoder and a command line. Each bare encoder follows the same order: configure, initialise the
 * parameters, encode block by block into one reused buffer, flush the encoder's tail, then release
 * it. Three of the four MP3 entries hand one settings factory both to the writer's setter and to
 * the bare LAME call.
 */
#include "BareEncoders.h"

#include "platform/audio/AudioFile2.h"
#include "platform/audio/MP3LameSettings.h"

#include <lame/lame.h>
#include <twolame.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>

void BareLame(const std::vector<AudioBlock>& input, std::FILE* out, const MP3LameSettings& s)
{
    lame_global_flags* l = lame_init();
    lame_set_num_channels(l, 2);
    lame_set_in_samplerate(l, kBareRate);
    lame_set_out_samplerate(l, s.Frequency);
    // ChannelMode 1 gives stereo, 4 gives dual channel, and every other value gives joint stereo.
    lame_set_mode(l, s.ChannelMode == 1 ? STEREO : s.ChannelMode == 4 ? DUAL_CHANNEL : JOINT_STEREO);
    lame_set_quality(l, s.Quality);
    if (s.VBRMethod >= 0) {
        // A VBRMethod of 0 or above turns VBR on: 1 picks vbr_rh, 4 ABR, 0 LAME's default, and any
        // other value vbr_mtrh. Bitrate then serves as the VBR floor and MaxVBRBitrate as the
        // ceiling, while a negative VBRMethod means constant bitrate at Bitrate.
        lame_set_VBR(l, s.VBRMethod == 1 ? vbr_rh : s.VBRMethod == 4 ? vbr_abr : s.VBRMethod == 0 ? vbr_default : vbr_mtrh);
        lame_set_VBR_q(l, s.VBRQuality);
        lame_set_VBR_min_bitrate_kbps(l, s.Bitrate);
        lame_set_VBR_max_bitrate_kbps(l, s.MaxVBRBitrate);
    } else {
        lame_set_VBR(l, vbr_off);
        lame_set_brate(l, s.Bitrate);
    }
    // Negative filter frequencies leave LAME's own choice in place.
    if (s.LowpassFrequency >= 0)
        lame_set_lowpassfreq(l, s.LowpassFrequency);
    if (s.HighpassFrequency >= 0)
        lame_set_highpassfreq(l, s.HighpassFrequency);
    // No ID3 tag is written, so the output holds only MP3 frames.
    lame_set_write_id3tag_automatic(l, 0);
    // Must come after every setter above, because LAME derives its internal state from them here.
    lame_init_params(l);
    // LAME's documented worst case for one call is 1.25 times the frames plus 7,200 bytes. 88,200
    // plus 7,200 bytes covers blocks of up to 70,560 frames.
    std::vector<unsigned char> buffer(kBareRate * 2 + 7200);
    for (const AudioBlock& b : input) {
        // The cast only meets LAME's non-const parameter, and the frame count is per channel.
        const int n = lame_encode_buffer_interleaved(l, const_cast<short*>(b.samples.data()), int(b.frames()),
                                                     buffer.data(), int(buffer.size()));
        // A negative return is an error code; clamping it to 0 writes nothing for that block.
        std::fwrite(buffer.data(), 1, size_t(std::max(n, 0)), out);
    }
    // The flush emits the frames still held in LAME's buffers.
    const int n = lame_encode_flush(l, buffer.data(), int(buffer.size()));
    std::fwrite(buffer.data(), 1, size_t(std::max(n, 0)), out);
    lame_close(l);
}

// The settings of the writer's plain MP3 format, of a VBR setting, and of the
// MP3 dialog's bundles: preset 9 ("CD") and alternative preset 2 ("Standard").
void BareTwolame(const std::vector<AudioBlock>& input, std::FILE* out)
{
    // Fixed at joint stereo and 192 kbps, with equal input and output rates, so there is no
    // resampling.
    twolame_options* t = twolame_init();
    twolame_set_num_channels(t, 2);
    twolame_set_in_samplerate(t, kBareRate);
    twolame_set_out_samplerate(t, kBareRate);
    twolame_set_mode(t, TWOLAME_JOINT_STEREO);
    twolame_set_bitrate(t, 192);
    twolame_init_params(t);
    std::vector<unsigned char> buffer(kBareRate * 2);
    for (const AudioBlock& b : input) {
        const int n = twolame_encode_buffer_interleaved(t, b.samples.data(), int(b.frames()), buffer.data(),
                                                        int(buffer.size()));
        std::fwrite(buffer.data(), 1, size_t(std::max(n, 0)), out);
    }
    const int n = twolame_encode_flush(t, buffer.data(), int(buffer.size()));
    std::fwrite(buffer.data(), 1, size_t(std::max(n, 0)), out);
    // Takes the pointer's address so the library can free it and clear it.
    twolame_close(&t);
}

void BareVorbis(const std::vector<AudioBlock>& input, std::FILE* out)
{
    vorbis_info vi;
    vorbis_info_init(&vi);
    // Quality 0.5 on libvorbis's scale is what oggenc calls q5.
    vorbis_encode_init_vbr(&vi, 2, kBareRate, 0.5f);
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block vb;
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    // One logical stream, with serial number 1.
    ogg_stream_init(&os, 1);
    ogg_packet header, comments, codebooks;
    // The three header packets must open the stream. The flush below puts them on pages of their
    // own, so audio starts on a fresh page.
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &codebooks);
    ogg_page page;
    auto writePage = [&] {
        std::fwrite(page.header, 1, size_t(page.header_len), out);
        std::fwrite(page.body, 1, size_t(page.body_len), out);
    };
    while (ogg_stream_flush(&os, &page))
        writePage();
    // Pulls every block libvorbis is ready to emit and analyses it. The bitrate manager then
    // releases packets, and each page is written as soon as one fills.
    auto drain = [&] {
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&vd, &packet)) {
                ogg_stream_packetin(&os, &packet);
                while (ogg_stream_pageout(&os, &page))
                    writePage();
            }
        }
    };
    for (const AudioBlock& b : input) {
        const long frames = long(b.frames());
        // Samples are handed over as one float plane per channel.
        float** planes = vorbis_analysis_buffer(&vd, int(frames));
        for (long f = 0; f < frames; ++f) {
            // Interleaved left and right samples are split and scaled into -1..1; for example,
            // -32768 maps to exactly -1.0.
            planes[0][f] = b.samples[size_t(f * 2)] / 32768.0f;
            planes[1][f] = b.samples[size_t(f * 2 + 1)] / 32768.0f;
        }
        vorbis_analysis_wrote(&vd, int(frames));
        drain();
    }
    // A write of zero frames marks the end of the input. The drain that follows then emits the
    // final packets, and the flush writes the end-of-stream page.
    vorbis_analysis_wrote(&vd, 0);
    drain();
    while (ogg_stream_flush(&os, &page))
        writePage();
    // Released in the reverse order of their initialisation.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
}

namespace {

// The settings of the writer's plain MP3 format, of a VBR setting, and of the
// MP3 dialog's bundles: preset 9 ("CD") and alternative preset 2 ("Standard").
MP3LameSettings Cbr128()
{
    // The default settings stand for CBR 128.
    return MP3LameSettings{};
}

MP3LameSettings Vbr2()
{
    MP3LameSettings s;
    s.VBRMethod = 3;
    s.VBRQuality = 2;
    return s;
}

MP3LameSettings PresetCd()
{
    MP3LameSettings s;
    s.ApplyPreset(9);
    return s;
}

MP3LameSettings AltPresetStandard()
{
    MP3LameSettings s;
    s.ApplyAltPreset(2);
    return s;
}

// A format of the writer set from settings, with its bare-library yardstick.
std::function<void(AudioFile2&)> LameSetter(MP3LameSettings (*settings)())
{
    // The factory is called each time the lambda runs, so every use gets freshly built settings.
    return [settings](AudioFile2& f) { f.SetFormatMP3Lame(settings()); };
}

BareEncoder BareLameWith(MP3LameSettings (*settings)())
{
    return [settings](const std::vector<AudioBlock>& in, std::FILE* out) { BareLame(in, out, settings()); };
}

}

const std::vector<BenchFormat>& BenchFormats()
{
    // A function-local static, built on the first call and returned by reference afterwards. Each
    // entry gives the name, extension, writer setter, bare encoder, program and its arguments.
    static const std::vector<BenchFormat> formats = {
        {"mp3_cbr128", "mp3", [](AudioFile2& f) { f.SetFormatMP3(kBareRate, 128, 2); }, BareLameWith(Cbr128), "lame",
         {"--quiet", "-q", "5", "-m", "j", "-b", "128", "{in}", "{out}"}},
        {"mp3_v2", "mp3", LameSetter(Vbr2), BareLameWith(Vbr2), "lame",
         {"--quiet", "-q", "5", "-m", "j", "-V", "2", "-b", "128", "-B", "320", "{in}", "{out}"}},
        {"mp3_preset_cd", "mp3", LameSetter(PresetCd), BareLameWith(PresetCd), "lame",
         {"--quiet", "-q", "5", "-m", "s", "-b", "192", "{in}", "{out}"}},
        {"mp3_alt_preset_standard", "mp3", LameSetter(AltPresetStandard), BareLameWith(AltPresetStandard), "lame",
         {"--quiet", "--preset", "standard", "{in}", "{out}"}},
        {"mp2_192", "mp2", [](AudioFile2& f) { f.SetFormatMP2(kBareRate, 192, 3); }, BareTwolame, "twolame",
         {"--quiet", "-m", "j", "-b", "192", "{in}", "{out}"}},
        {"ogg_q5", "ogg", [](AudioFile2& f) { f.SetFormatOggVorbis(kBareRate, 2, 128, 0, 0, 500); }, BareVorbis, "oggenc",
         {"--quiet", "-q", "5", "-o", "{out}", "{in}"}},
        {"wma_39", "wma", [](AudioFile2& f) { f.SetFormatWMA(39); }, {}, "ffmpeg",
         {"-v", "quiet", "-y", "-i", "{in}", "-c:a", "wmav2", "-ar", "44100", "-ac", "2", "-b:a", "128k", "{out}"}},
    };
    return formats;
}
