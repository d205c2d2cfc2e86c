// Encoding throughput, as the converter's user waits for it: the whole
// read -> write loop of the writer (a WAV file in, the encoded file out)
// against two yardsticks with the same settings: the bare library calls
// (libmp3lame, libvorbis + vorbisenc, twolame) fed from memory and writing
// their output with plain stdio, and, where installed
// (scripts/install-deps.sh --bench), the command-line tools lame, oggenc,
// twolame and ffmpeg on the same input file. Target: the loop within 10 % of
// the bare library (x_realtime at least 0.9 times the library's).

#include "platform/audio/AudioFile2.h"

#include "BareEncoders.h"
#include "BenchSupport.h"

#include <benchmark/benchmark.h>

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

// x_realtime of each library yardstick, for the loop's comparison.
std::map<std::string, double>& LibraryRates()
{
    static std::map<std::string, double> rates;
    return rates;
}

void BareLibrary(benchmark::State& state, const BenchFormat& format)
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

// The reader's FFmpeg module is loaded once per process, with the first file
// opened: timed on its own, it stays out of the loop's speed.
void LoadReaderModule()
{
    static const bool loaded = [] {
        const auto started = std::chrono::steady_clock::now();
        AudioFile2 reader;
        reader.OpenFile(InputWav(), 0, 1);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        ReportFigure(QStringLiteral("first input opened (loads the FFmpeg module)"), seconds * 1000, "ms", "report",
                     true);
        return true;
    }();
    (void)loaded;
}

void ReadWriteLoop(benchmark::State& state, const BenchFormat& format)
{
    const QString input = InputWav();
    LoadReaderModule();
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

void CommandLine(benchmark::State& state, const BenchFormat& format, const QString& program)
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
    for (const BenchFormat& format : BenchFormats()) {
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
