// Reading costs:
// - decode throughput of AudioFile2 (open, ReadArray to the end) against
//   FFmpeg's own loop over the same file (open, demux, decode, convert to
//   interleaved 16-bit, the same output our reader gives), for 10 s of
//   stereo MP3, Ogg Vorbis, WMA and WAV. Both run in every iteration, one
//   after the other; the time shown is ours, "vs_ffmpeg" is our time over
//   FFmpeg's and "overhead_ms" the difference per file. The argument is the
//   block size asked of ReadArray in frames: 4,096, and a second (as the
//   converter asks), whose 176 KB blocks are fresh memory from the system
//   each time (above malloc's mmap threshold), so that writing them costs
//   page faults that small blocks do not.
// - AudioInformation2::LoadFromFile over 1,000 files (the playlist probes
//   every file added), hard links of one file so that the folder holds
//   1,000 names without 1,000 copies; the page cache is warm.

#include "platform/audio/AudioFile2.h"
#include "platform/audio/AudioInformation2.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/log.h>
#include <libswresample/swresample.h>
}

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <numbers>

namespace {

constexpr int kRate = 44100;
constexpr int kSeconds = 10;
constexpr int kProbedFiles = 1000;

QString Folder()
{
    static QTemporaryDir dir;
    return dir.path();
}

using Setter = std::function<void(AudioFile2&)>;

struct Input {
    const char* name;
    const char* extension;
    Setter setFormat;
};

const Input kInputs[] = {
    {"mp3", "mp3", [](AudioFile2& f) { f.SetFormatMP3(kRate, 128, 2); }},
    {"ogg", "ogg", [](AudioFile2& f) { f.SetFormatOggVorbis(kRate, 2, 128, 0, 0, -1); }},
    {"wma", "wma", [](AudioFile2& f) { f.SetFormatWMA(39); }},
    {"wav", "wav", [](AudioFile2& f) { f.SetFormatPCM(kRate, 2, 16); }},
};

// 10 s of two tones with a little noise, so that the encoders have real work.
QString MakeInput(const Input& input)
{
    const QString path = Folder() + "/input." + input.extension;
    if (QFile::exists(path))
        return path;
    AudioFile2 writer;
    input.setFormat(writer);
    writer.CreateFile(path);
    writer.SetInputFormat(kRate, 2);
    uint32_t noise = 1;
    for (int second = 0; second < kSeconds; ++second) {
        AudioBlock block;
        block.samples.resize(size_t(kRate) * 2);
        for (int i = 0; i < kRate; ++i) {
            const double t = double(second * kRate + i) / kRate;
            noise = noise * 1664525u + 1013904223u;
            const double v = 9000 * std::sin(2 * std::numbers::pi * 440 * t)
                             + 3000 * std::sin(2 * std::numbers::pi * 5000 * t) + double(noise >> 22) - 512;
            block.samples[size_t(i) * 2] = int16_t(v);
            block.samples[size_t(i) * 2 + 1] = int16_t(-v);
        }
        writer.WriteArray(block);
    }
    writer.CloseFile();
    return path;
}

// FFmpeg's plain decode loop: what any FFmpeg program does to get 16-bit PCM.
int64_t FfmpegDecode(const QByteArray& path)
{
    AVFormatContext* format = nullptr;
    if (avformat_open_input(&format, path.constData(), nullptr, nullptr) < 0)
        return 0;
    avformat_find_stream_info(format, nullptr);
    const int stream = av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    const AVCodecParameters* p = format->streams[stream]->codecpar;
    AVCodecContext* codec = avcodec_alloc_context3(avcodec_find_decoder(p->codec_id));
    avcodec_parameters_to_context(codec, p);
    codec->pkt_timebase = format->streams[stream]->time_base;
    avcodec_open2(codec, codec->codec, nullptr);
    SwrContext* swr = nullptr;
    swr_alloc_set_opts2(&swr, &codec->ch_layout, AV_SAMPLE_FMT_S16, codec->sample_rate, &codec->ch_layout,
                        codec->sample_fmt, codec->sample_rate, 0, nullptr);
    swr_init(swr);
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    std::vector<int16_t> out;
    int64_t frames = 0;
    auto drain = [&] {
        while (avcodec_receive_frame(codec, frame) == 0) {
            out.resize(size_t(frame->nb_samples) * size_t(codec->ch_layout.nb_channels));
            uint8_t* to[1] = {reinterpret_cast<uint8_t*>(out.data())};
            frames += swr_convert(swr, to, frame->nb_samples, const_cast<const uint8_t**>(frame->extended_data),
                                  frame->nb_samples);
        }
    };
    while (av_read_frame(format, packet) >= 0) {
        if (packet->stream_index == stream && avcodec_send_packet(codec, packet) >= 0)
            drain();
        av_packet_unref(packet);
    }
    avcodec_send_packet(codec, nullptr);
    drain();
    av_frame_free(&frame);
    av_packet_free(&packet);
    swr_free(&swr);
    avcodec_free_context(&codec);
    avformat_close_input(&format);
    return frames;
}

int64_t AudioFile2Decode(const QString& path, int blockFrames)
{
    AudioFile2 reader;
    reader.OpenFile(path, 0, 1);
    int64_t frames = 0;
    for (AudioBlock b = reader.ReadArray(blockFrames); !b.empty(); b = reader.ReadArray(blockFrames))
        frames += b.frames();
    return frames;
}

double SecondsOf(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_Decode(benchmark::State& state, const Input& input)
{
    const QString path = MakeInput(input);
    const QByteArray nativePath = QFile::encodeName(path);
    double ours = 0;
    double theirs = 0;
    for (auto _ : state) {
        int64_t ffmpegFrames = 0;
        int64_t ourFrames = 0;
        theirs += SecondsOf([&] { ffmpegFrames = FfmpegDecode(nativePath); });
        const double t = SecondsOf([&] { ourFrames = AudioFile2Decode(path, int(state.range(0))); });
        ours += t;
        state.SetIterationTime(t);
        if (ourFrames != ffmpegFrames && std::abs(ourFrames - ffmpegFrames) > 4096)
            state.SkipWithError("the two loops decoded different lengths");
    }
    const double n = double(state.iterations());
    state.counters["vs_ffmpeg"] = ours / theirs;
    state.counters["overhead_ms"] = (ours - theirs) / n * 1000;
    state.counters["x_realtime"] = benchmark::Counter(kSeconds * n, benchmark::Counter::kIsRate);
}

QStringList ProbedFiles(const Input& input)
{
    const QString source = MakeInput(input);
    const QString folder = Folder() + "/probe_" + input.extension;
    QDir().mkpath(folder);
    QStringList names;
    for (int i = 0; i < kProbedFiles; ++i) {
        const QString name = QString("%1/%2.%3").arg(folder).arg(i, 4, 10, QChar('0')).arg(input.extension);
        if (!QFile::exists(name))
            ::link(QFile::encodeName(source).constData(), QFile::encodeName(name).constData());
        names << name;
    }
    return names;
}

void BM_LoadFromFile1000(benchmark::State& state, const Input& input)
{
    const QStringList names = ProbedFiles(input);
    for (auto _ : state) {
        int loaded = 0;
        for (const QString& name : names) {
            AudioInformation2 info;
            loaded += info.LoadFromFile(name) ? 1 : 0;
        }
        if (loaded != kProbedFiles)
            state.SkipWithError("a probed file did not load");
    }
    state.counters["s_per_file"] = benchmark::Counter(double(state.iterations()) * kProbedFiles,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

const bool kRegistered = [] {
    av_log_set_level(AV_LOG_ERROR);
    for (const Input& input : kInputs) {
        benchmark::RegisterBenchmark((std::string("decode/") + input.name).c_str(), BM_Decode, input)
            ->Arg(4096)
            ->Arg(kRate)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("load_1000_files/") + input.name).c_str(), BM_LoadFromFile1000,
                                     input)
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

}
