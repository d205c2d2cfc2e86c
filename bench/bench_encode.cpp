// Encoding throughput, as the converter's user waits for it: the whole
// read -> write loop of the writer (a WAV file in, the encoded file out)
// against two yardsticks with the same settings: the bare library calls
// (libmp3lame, libvorbis + vorbisenc, twolame) fed from memory and writing
// their output with plain stdio, and, where installed
// (scripts/install-deps.sh --bench), the command-line tools lame, oggenc,
// twolame and ffmpeg on the same input file. Target: the loop within 10 % of
// the bare library (x_realtime at least 0.9 times the library's).

#include "platform/audio/AudioFile2.h"
#include "platform/audio/MP3LameSettings.h"

#include "BareEncoders.h"
#include "BenchSupport.h"

#include <benchmark/benchmark.h>

#include <lame/lame.h>

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <chrono>
#include <functional>
#include <map>
#include <numbers>

namespace {

constexpr int kRate = 44100;
constexpr double kSeconds = 10.0;
constexpr int kRuns = 8;

QString Folder()
{
    static QTemporaryDir dir;
    return dir.path();
}

std::vector<AudioBlock> Input()
{
    static std::vector<AudioBlock> blocks = [] {
        std::vector<AudioBlock> out;
        const int total = int(kSeconds * kRate);
        for (int start = 0; start < total; start += kRate) {
            AudioBlock b;
            for (int i = 0; i < kRate; ++i) {
                const double t = double(start + i) / kRate;
                const auto v = int16_t(12000 * std::sin(2 * std::numbers::pi * 440 * t) + 3000 * std::sin(2 * std::numbers::pi * 5000 * t));
                b.samples.push_back(v);
                b.samples.push_back(int16_t(-v));
            }
            out.push_back(std::move(b));
        }
        return out;
    }();
    return blocks;
}

QString InputWav()
{
    static const QString path = [] {
        const QString p = Folder() + "/input.wav";
        AudioFile2 w;
        w.SetFormatPCM(kRate, 2, 16);
        w.CreateFile(p);
        for (const AudioBlock& b : Input())
            w.WriteArray(b);
        w.CloseFile();
        return p;
    }();
    return path;
}

using Setter = std::function<void(AudioFile2&)>;

// The bare libraries with the writer's settings for each format below.
// LAME takes the members of the settings object that the bundles use.
void BareLame(const std::vector<AudioBlock>& input, std::FILE* out, const MP3LameSettings& s)
{
    lame_global_flags* l = lame_init();
    lame_set_num_channels(l, 2);
    lame_set_in_samplerate(l, kRate);
    lame_set_out_samplerate(l, s.Frequency);
    lame_set_mode(l, s.ChannelMode == 1 ? STEREO : s.ChannelMode == 4 ? DUAL_CHANNEL : JOINT_STEREO);
    lame_set_quality(l, s.Quality);
    if (s.VBRMethod >= 0) {
        lame_set_VBR(l, s.VBRMethod == 1 ? vbr_rh : s.VBRMethod == 4 ? vbr_abr : s.VBRMethod == 0 ? vbr_default : vbr_mtrh);
        lame_set_VBR_q(l, s.VBRQuality);
        lame_set_VBR_min_bitrate_kbps(l, s.Bitrate);
        lame_set_VBR_max_bitrate_kbps(l, s.MaxVBRBitrate);
    } else {
        lame_set_VBR(l, vbr_off);
        lame_set_brate(l, s.Bitrate);
    }
    if (s.LowpassFrequency >= 0)
        lame_set_lowpassfreq(l, s.LowpassFrequency);
    if (s.HighpassFrequency >= 0)
        lame_set_highpassfreq(l, s.HighpassFrequency);
    lame_set_write_id3tag_automatic(l, 0);
    lame_init_params(l);
    std::vector<unsigned char> buffer(kRate * 2 + 7200);
    for (const AudioBlock& b : input) {
        const int n = lame_encode_buffer_interleaved(l, const_cast<short*>(b.samples.data()), int(b.frames()),
                                                     buffer.data(), int(buffer.size()));
        std::fwrite(buffer.data(), 1, size_t(std::max(n, 0)), out);
    }
    const int n = lame_encode_flush(l, buffer.data(), int(buffer.size()));
    std::fwrite(buffer.data(), 1, size_t(std::max(n, 0)), out);
    lame_close(l);
}

// The settings of the writer's plain MP3 format, of a VBR setting, and of the
// MP3 dialog's bundles: preset 9 ("CD") and alternative preset 2 ("Standard").
MP3LameSettings Cbr128()
{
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
Setter LameSetter(MP3LameSettings (*settings)())
{
    return [settings](AudioFile2& f) { f.SetFormatMP3Lame(settings()); };
}

BareEncoder BareLameWith(MP3LameSettings (*settings)())
{
    return [settings](const std::vector<AudioBlock>& in, std::FILE* out) { BareLame(in, out, settings()); };
}

struct Format {
    const char* name;
    const char* ext;
    Setter set;
    BareEncoder bare;  // empty: no bare-library yardstick
    // The command-line tool at the same settings; "{in}" and "{out}" stand
    // for the file names.
    const char* program;
    QStringList arguments;
};

const Format kFormats[] = {
    {"mp3_cbr128", "mp3", [](AudioFile2& f) { f.SetFormatMP3(kRate, 128, 2); }, BareLameWith(Cbr128), "lame",
     {"--quiet", "-q", "5", "-m", "j", "-b", "128", "{in}", "{out}"}},
    {"mp3_v2", "mp3", LameSetter(Vbr2), BareLameWith(Vbr2), "lame",
     {"--quiet", "-q", "5", "-m", "j", "-V", "2", "-b", "128", "-B", "320", "{in}", "{out}"}},
    {"mp3_preset_cd", "mp3", LameSetter(PresetCd), BareLameWith(PresetCd), "lame",
     {"--quiet", "-q", "5", "-m", "s", "-b", "192", "{in}", "{out}"}},
    {"mp3_alt_preset_standard", "mp3", LameSetter(AltPresetStandard), BareLameWith(AltPresetStandard), "lame",
     {"--quiet", "--preset", "standard", "{in}", "{out}"}},
    {"mp2_192", "mp2", [](AudioFile2& f) { f.SetFormatMP2(kRate, 192, 3); }, BareTwolame, "twolame",
     {"--quiet", "-m", "j", "-b", "192", "{in}", "{out}"}},
    {"ogg_q5", "ogg", [](AudioFile2& f) { f.SetFormatOggVorbis(kRate, 2, 128, 0, 0, 500); }, BareVorbis, "oggenc",
     {"--quiet", "-q", "5", "-o", "{out}", "{in}"}},
    {"wma_39", "wma", [](AudioFile2& f) { f.SetFormatWMA(39); }, {}, "ffmpeg",
     {"-v", "quiet", "-y", "-i", "{in}", "-c:a", "wmav2", "-ar", "44100", "-ac", "2", "-b:a", "128k", "{out}"}},
};

// x_realtime of each library yardstick, for the loop's comparison.
std::map<std::string, double>& LibraryRates()
{
    static std::map<std::string, double> rates;
    return rates;
}

void BareLibrary(benchmark::State& state, const Format& format)
{
    const std::vector<AudioBlock> input = Input();
    const std::string path = (Folder() + "/bare." + format.ext).toStdString();
    double wall = 0;
    for (auto _ : state) {
        const auto started = std::chrono::steady_clock::now();
        std::FILE* out = std::fopen(path.c_str(), "wb");
        format.bare(input, out);
        std::fclose(out);
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    }
    if (wall > 0)
        LibraryRates()[format.name] = kSeconds * double(state.iterations()) / wall;
    state.counters["x_realtime"] = benchmark::Counter(kSeconds * double(state.iterations()), benchmark::Counter::kIsRate);
}

void ReadWriteLoop(benchmark::State& state, const Format& format)
{
    const QString input = InputWav();
    double wall = 0;
    for (auto _ : state) {
        const auto started = std::chrono::steady_clock::now();
        AudioFile2 reader;
        AudioFile2 writer;
        reader.OpenFile(input, 0, 1);
        format.set(writer);
        writer.CreateFile(Folder() + "/loop." + format.ext);
        writer.SetInputFormat(reader.PCMSampleRate(), reader.PCMChannels());
        const int block = reader.PCMSampleRate() * reader.PCMChannels();
        for (AudioBlock b = reader.ReadArray(block); !b.empty(); b = reader.ReadArray(block))
            writer.WriteArray(b);
        writer.CloseFile();
        reader.CloseFile();
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    }
    state.counters["x_realtime"] = benchmark::Counter(kSeconds * double(state.iterations()), benchmark::Counter::kIsRate);
    const auto library = LibraryRates().find(format.name);
    if (library != LibraryRates().end() && wall > 0) {
        const double ratio = (kSeconds * double(state.iterations()) / wall) / library->second;
        ReportFigure(QStringLiteral("%1 loop / bare library speed").arg(format.name), ratio, "x", ">= 0.90",
                     ratio >= 0.9);
    }
}

void CommandLine(benchmark::State& state, const Format& format, const QString& program)
{
    const QString input = InputWav();
    const QString output = Folder() + "/cli." + format.ext;
    QStringList arguments;
    for (const QString& a : format.arguments)
        arguments << (a == "{in}" ? input : a == "{out}" ? output : a);
    for (auto _ : state) {
        QProcess process;
        process.start(program, arguments);
        if (!process.waitForFinished(60000) || process.exitCode() != 0) {
            state.SkipWithError("the command-line encoder failed");
            return;
        }
    }
    state.counters["x_realtime"] = benchmark::Counter(kSeconds * double(state.iterations()), benchmark::Counter::kIsRate);
}

const bool kRegistered = [] {
    for (const Format& format : kFormats) {
        if (format.bare)
            benchmark::RegisterBenchmark((std::string("library/") + format.name).c_str(), BareLibrary, format)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(kRuns);
        // A fixed count, so that each runs once and prints its figure once.
        benchmark::RegisterBenchmark((std::string("loop/") + format.name).c_str(), ReadWriteLoop, format)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(kRuns);
        const QString program = QStandardPaths::findExecutable(format.program);
        if (program.isEmpty())
            continue;
        // The work happens in the child process: only wall time tells.
        benchmark::RegisterBenchmark((std::string("command_line/") + format.name).c_str(), CommandLine, format,
                                     program)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    return true;
}();

}
