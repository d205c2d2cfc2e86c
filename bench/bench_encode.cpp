// Encoding throughput of the writer: the whole read -> write loop of the
// converter against the writer fed from memory (the encoder alone), for MP3
// (CBR 128 and VBR V2), Ogg Vorbis quality 5 and WMA. The loop should stay
// within 10% of the bare encoder. Where the lame and oggenc command-line tools
// are installed (scripts/install-deps.sh --bench), they encode the same input
// file with the same settings, as the yardstick for the whole loop.

#include "platform/audio/AudioFile2.h"
#include "platform/audio/MP3LameSettings.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cmath>
#include <functional>
#include <numbers>

namespace {

constexpr int kRate = 44100;
constexpr double kSeconds = 10.0;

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

const std::pair<const char*, Setter> kFormats[] = {
    {"mp3_cbr128", [](AudioFile2& f) { f.SetFormatMP3(kRate, 128, 2); }},
    {"mp3_v2", [](AudioFile2& f) {
         MP3LameSettings s;
         s.VBRMethod = 3;
         s.VBRQuality = 2;
         f.SetFormatMP3Lame(s);
     }},
    {"ogg_q5", [](AudioFile2& f) { f.SetFormatOggVorbis(kRate, 2, 128, 0, 0, 500); }},
    {"wma_39", [](AudioFile2& f) { f.SetFormatWMA(39); }},
};

void EncoderAlone(benchmark::State& state, const Setter& set, const char* ext)
{
    const std::vector<AudioBlock> input = Input();
    for (auto _ : state) {
        AudioFile2 writer;
        set(writer);
        writer.CreateFile(Folder() + "/alone." + ext);
        for (const AudioBlock& b : input)
            writer.WriteArray(b);
        writer.CloseFile();
    }
    state.counters["x_realtime"] = benchmark::Counter(kSeconds * double(state.iterations()), benchmark::Counter::kIsRate);
}

void ReadWriteLoop(benchmark::State& state, const Setter& set, const char* ext)
{
    const QString input = InputWav();
    for (auto _ : state) {
        AudioFile2 reader;
        AudioFile2 writer;
        reader.OpenFile(input, 0, 1);
        set(writer);
        writer.CreateFile(Folder() + "/loop." + ext);
        writer.SetInputFormat(reader.PCMSampleRate(), reader.PCMChannels());
        const int block = reader.PCMSampleRate() * reader.PCMChannels();
        for (AudioBlock b = reader.ReadArray(block); !b.empty(); b = reader.ReadArray(block))
            writer.WriteArray(b);
        writer.CloseFile();
        reader.CloseFile();
    }
    state.counters["x_realtime"] = benchmark::Counter(kSeconds * double(state.iterations()), benchmark::Counter::kIsRate);
}

// The command-line encoders, with the settings of the formats above.
struct CommandLineEncoder {
    const char* name;
    const char* program;
    QStringList arguments;  // the input and output names are appended
};

const CommandLineEncoder kCommandLines[] = {
    {"mp3_cbr128", "lame", {"--quiet", "-b", "128"}},
    {"mp3_v2", "lame", {"--quiet", "-V", "2"}},
    {"ogg_q5", "oggenc", {"--quiet", "-q", "5", "-o"}},
};

void CommandLine(benchmark::State& state, const CommandLineEncoder& encoder, const QString& program)
{
    const QString input = InputWav();
    const QString output = Folder() + "/cli." + (QString(encoder.program) == "lame" ? "mp3" : "ogg");
    // oggenc names its output before the input, lame after it.
    const QStringList arguments = QString(encoder.program) == "lame"
                                      ? encoder.arguments + QStringList{input, output}
                                      : encoder.arguments + QStringList{output, input};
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

const char* Extension(const char* name)
{
    const std::string n = name;
    return n.rfind("mp3", 0) == 0 ? "mp3" : n.rfind("ogg", 0) == 0 ? "ogg" : "wma";
}

const bool kRegistered = [] {
    for (const auto& [name, set] : kFormats) {
        benchmark::RegisterBenchmark((std::string("encoder/") + name).c_str(), EncoderAlone, set, Extension(name))
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("loop/") + name).c_str(), ReadWriteLoop, set, Extension(name))
            ->Unit(benchmark::kMillisecond);
    }
    for (const CommandLineEncoder& encoder : kCommandLines) {
        const QString program = QStandardPaths::findExecutable(encoder.program);
        if (program.isEmpty())
            continue;
        // The work happens in the child process: only wall time tells.
        benchmark::RegisterBenchmark((std::string("command_line/") + encoder.name).c_str(), CommandLine, encoder, program)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    return true;
}();

}


