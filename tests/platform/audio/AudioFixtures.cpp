/*
 * Writes the audio fixtures with libsndfile, LAME and FFmpeg, and compares what the reader gives
 * back with what was written. TestSignal supplies interleaved 16-bit frames that one of the
 * writers turns into a file; each writer returns false when any step fails. WriteOggVorbis goes
 * through WriteWithFfmpeg, which either muxes packets into a container or, given no container,
 * writes bare packets one after another. For lossy results BestLag first finds the offset between
 * the two signals, and RmsDifference then measures what remains.
 */
#include "AudioFixtures.h"

#include <QFile>

#include <lame/lame.h>
#include <sndfile.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswresample/swresample.h>
}

#include <cmath>
#include <cstdlib>
#include <ctime>

std::vector<int16_t> TestSignal(int frames, int channels, int rate)
{
    std::vector<int16_t> out(size_t(frames) * size_t(channels));
    for (int i = 0; i < frames; ++i) {
        const double t = double(i) / rate;
        for (int c = 0; c < channels; ++c) {
            // f * t gives the phase, so channel c's frequency starts at 330 * (c + 1) Hz and rises
            // 80 Hz per second; amplitude 8000 is about 0.24 of 32768.
            const double f = 330.0 * (c + 1) + 40.0 * t;
            out[size_t(i) * channels + c] = int16_t(8000.0 * std::sin(2 * M_PI * f * t));
        }
    }
    return out;
}

bool WriteSndfile(const QString& path, int format, int rate, int channels,
                  const std::vector<int16_t>& samples)
{
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = format;
    SNDFILE* f = sf_open(path.toLocal8Bit().constData(), SFM_WRITE, &info);
    if (!f)
        return false;
    // Whole frames only; a trailing partial frame is not written.
    const sf_count_t frames = sf_count_t(samples.size() / channels);
    bool ok;
    // The float subtype is given values scaled into [-1, 1), e.g. 8000 becomes 0.244; every other
    // subtype takes shorts and libsndfile converts them.
    if ((format & SF_FORMAT_SUBMASK) == SF_FORMAT_FLOAT) {
        std::vector<float> values(samples.size());
        for (size_t i = 0; i < samples.size(); ++i)
            values[i] = samples[i] / 32768.0f;
        ok = sf_writef_float(f, values.data(), frames) == frames;
    } else {
        ok = sf_writef_short(f, samples.data(), frames) == frames;
    }
    // The file is closed even when writing failed, and both must succeed.
    return sf_close(f) == 0 && ok;
}

bool WriteMp3(const QString& path, int rate, int channels, int cbrKbps,
              const std::vector<int16_t>& samples, bool withInfoTag)
{
    lame_t lame = lame_init();
    lame_set_in_samplerate(lame, rate);
    lame_set_out_samplerate(lame, rate);
    lame_set_num_channels(lame, channels);
    lame_set_mode(lame, channels == 1 ? MONO : JOINT_STEREO);
    if (cbrKbps > 0) {
        lame_set_VBR(lame, vbr_off);
        lame_set_brate(lame, cbrKbps);
    } else {
        lame_set_VBR(lame, vbr_default);
        lame_set_VBR_quality(lame, 4);
    }
    // With the tag on, LAME starts the stream with a placeholder frame, which the final tag
    // overwrites at offset 0 after the flush.
    lame_set_bWriteVbrTag(lame, withInfoTag ? 1 : 0);
    if (lame_init_params(lame) < 0) {
        lame_close(lame);
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        lame_close(lame);
        return false;
    }
    const int frames = int(samples.size() / channels);
    // 1.25 bytes per frame plus 7200 bounds one encode call's output; the extra 16384 covers the
    // flush, which reuses the same buffer.
    std::vector<unsigned char> out(size_t(frames) * 5 / 4 + 7200 + 16384);
    int n;
    if (channels == 1) {
        // Mono passes the one channel as both left and right input.
        n = lame_encode_buffer(lame, samples.data(), samples.data(), frames, out.data(), int(out.size()));
    } else {
        // The interleaved call takes a non-const pointer, hence the cast.
        n = lame_encode_buffer_interleaved(lame, const_cast<short*>(samples.data()), frames,
                                           out.data(), int(out.size()));
    }
    bool ok = n >= 0 && file.write(reinterpret_cast<char*>(out.data()), n) == n;
    // The flush emits the frames LAME still holds from the encode call above.
    n = lame_encode_flush(lame, out.data(), int(out.size()));
    ok = ok && n >= 0 && file.write(reinterpret_cast<char*>(out.data()), n) == n;
    if (withInfoTag) {
        unsigned char tag[8192];
        const size_t size = lame_get_lametag_frame(lame, tag, sizeof tag);
        // Seeking back to 0 overwrites the placeholder frame with the finished tag.
        ok = ok && file.seek(0) && file.write(reinterpret_cast<char*>(tag), qint64(size)) == qint64(size);
    }
    lame_close(lame);
    return ok;
}

bool WriteOggVorbis(const QString& path, int rate, int channels, int kbps,
                    const std::vector<int16_t>& samples)
{
    // FFmpeg's libvorbis wrapper: libvorbisenc without handling Ogg pages here.
    return WriteWithFfmpeg(path, "ogg", "libvorbis", rate, channels, kbps * 1000, samples);
}

bool WriteWithFfmpeg(const QString& path, const char* container, const char* encoderName,
                     int rate, int channels, int bitRate,
                     const std::vector<int16_t>& samples, int codeSize)
{
    const AVCodec* encoder = avcodec_find_encoder_by_name(encoderName);
    if (!encoder)
        return false;
    AVFormatContext* oc = nullptr;
    QFile raw(path);
    const QByteArray localPath = path.toLocal8Bit();
    // A named container goes through a muxer; an empty or null one opens the plain file for raw
    // packet bytes.
    if (container && *container) {
        if (avformat_alloc_output_context2(&oc, nullptr, container, localPath.constData()) < 0)
            return false;
    } else if (!raw.open(QIODevice::WriteOnly)) {
        return false;
    }
    AVCodecContext* enc = avcodec_alloc_context3(encoder);
    enc->sample_rate = rate;
    av_channel_layout_default(&enc->ch_layout, channels);
    // The first format the encoder lists is used, S16 if it lists none; swr converts the test's
    // S16 to it.
    enc->sample_fmt = encoder->sample_fmts ? encoder->sample_fmts[0] : AV_SAMPLE_FMT_S16;
    enc->bit_rate = bitRate;
    enc->time_base = AVRational{1, rate};
    if (codeSize > 0)
        enc->bits_per_coded_sample = codeSize;
    // Containers that want codec headers up front get them as extradata instead of inside the
    // stream.
    if (oc && (oc->oformat->flags & AVFMT_GLOBALHEADER))
        enc->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    AVDictionary* encOptions = nullptr;
    if (codeSize > 0)
        av_dict_set_int(&encOptions, "code_size", codeSize, 0);
    bool ok = avcodec_open2(enc, encoder, &encOptions) >= 0;
    av_dict_free(&encOptions);
    AVStream* st = nullptr;
    if (ok && oc) {
        st = avformat_new_stream(oc, nullptr);
        avcodec_parameters_from_context(st->codecpar, enc);
        st->time_base = enc->time_base;
        ok = avio_open(&oc->pb, localPath.constData(), AVIO_FLAG_WRITE) >= 0
             && avformat_write_header(oc, nullptr) >= 0;
    }
    SwrContext* swr = nullptr;
    AVChannelLayout layout{};
    av_channel_layout_default(&layout, channels);
    // Same layout and rate in and out, so swr only changes the sample format, with no resampling.
    ok = ok && swr_alloc_set_opts2(&swr, &layout, enc->sample_fmt, rate, &layout, AV_SAMPLE_FMT_S16, rate, 0, nullptr) >= 0
         && swr_init(swr) >= 0;
    AVPacket* pkt = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    // Pulls every packet ready; for a container, timestamps go from 1/rate to the stream's time
    // base, which the muxer may have changed while writing the header.
    auto drain = [&] {
        while (avcodec_receive_packet(enc, pkt) == 0) {
            if (oc) {
                av_packet_rescale_ts(pkt, enc->time_base, st->time_base);
                pkt->stream_index = 0;
                av_interleaved_write_frame(oc, pkt);
            } else {
                raw.write(reinterpret_cast<char*>(pkt->data), pkt->size);
            }
            av_packet_unref(pkt);
        }
    };
    const int frames = int(samples.size() / channels);
    // Encoders that accept any frame count report frame_size 0 and get chunks of 1024.
    const int chunk = enc->frame_size > 0 ? enc->frame_size : 1024;
    for (int done = 0; ok && done < frames; done += chunk) {
        int n = std::min(chunk, frames - done);
        std::vector<int16_t> last;
        const int16_t* from = samples.data() + size_t(done) * channels;
        // Example: 30000 frames with frame_size 1152 give 26 full chunks (29952 frames) and a last
        // chunk of 48 frames padded with 1104 frames of silence.
        if (n < chunk && enc->frame_size > 0 && !(encoder->capabilities & AV_CODEC_CAP_VARIABLE_FRAME_SIZE)
            && !(encoder->capabilities & AV_CODEC_CAP_SMALL_LAST_FRAME)) {
            // Encoders of fixed frames get the tail padded with silence.
            last.assign(size_t(chunk) * channels, 0);
            std::copy(from, from + size_t(n) * channels, last.begin());
            from = last.data();
            n = chunk;
        }
        frame->nb_samples = n;
        frame->format = enc->sample_fmt;
        frame->sample_rate = rate;
        av_channel_layout_copy(&frame->ch_layout, &enc->ch_layout);
        av_frame_get_buffer(frame, 0);
        const uint8_t* in[1] = {reinterpret_cast<const uint8_t*>(from)};
        swr_convert(swr, frame->data, n, in, n);
        // pts counts frames, matching the time base 1/rate.
        frame->pts = done;
        ok = avcodec_send_frame(enc, frame) >= 0;
        av_frame_unref(frame);
        drain();
    }
    // A null frame starts draining, so the drain below collects the encoder's remaining packets.
    avcodec_send_frame(enc, nullptr);
    drain();
    if (oc) {
        av_write_trailer(oc);
        avio_closep(&oc->pb);
        avformat_free_context(oc);
    }
    av_frame_free(&frame);
    av_packet_free(&pkt);
    swr_free(&swr);
    avcodec_free_context(&enc);
    return ok;
}

double RmsDifference(const std::vector<int16_t>& a, const std::vector<int16_t>& b)
{
    const size_t n = std::min(a.size(), b.size());
    // An empty common part returns full scale, so any maxRms check on it fails.
    if (n == 0)
        return 1.0;
    double sum = 0;
    for (size_t i = 0; i < n; ++i) {
        // Each difference is a fraction of full scale: 8000 against 7672 gives 328 / 32768, about
        // 0.01.
        const double d = (double(a[i]) - double(b[i])) / 32768.0;
        sum += d * d;
    }
    return std::sqrt(sum / double(n));
}

int BestLag(const std::vector<int16_t>& a, const std::vector<int16_t>& b, int channels, int maxLag)
{
    int best = 0;
    double bestScore = -1e300;
    const size_t n = std::min(a.size(), b.size()) / channels;
    for (int lag = -maxLag; lag <= maxLag; ++lag) {
        double score = 0;
        // Only the first channel is compared, over at most 20000 frames; a negative lag starts i
        // at -lag so the index i + lag never goes below 0.
        for (size_t i = size_t(std::max(0, -lag)); i + size_t(std::max(0, lag)) < n && i < 20000; ++i)
            score += double(a[i * channels]) * double(b[(i + lag) * channels]);
        // The strict comparison keeps the first best score, so among equal scores the most
        // negative lag wins.
        if (score > bestScore) {
            bestScore = score;
            best = lag;
        }
    }
    return best;
}
