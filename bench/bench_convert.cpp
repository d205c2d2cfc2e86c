// The conversion batch as its user waits for it: the converter window on a
// real display, twenty one-minute inputs (44,100 Hz stereo WAV files, then
// the same as MP3 files) dropped on its list and checked, one output format
// chosen with the settings its dialog would give, Start clicked, until the
// batch has ended. Against it, for the same twenty minutes of sound:
// - that format's bare encoder fed the same PCM from memory (BareEncoders.h;
//   for MP3 inputs the PCM the reader decodes from them; for WMA, which has
//   no bare-library yardstick, the writer's own WMA encoder, fed the same
//   way), taking turns with the batch, the quickest of three runs each.
//   Target: the batch's wall time at most 1.10 x the encoder's. The writer
//   is set as the format's dialog would set it (BenchFormats).
// - where installed (scripts/install-deps.sh --bench), the command-line
//   encoder run on the WAV files one after another.
// Also reported: one input into all thirteen outputs, and the peak resident
// memory. TUNEMILL_BENCH_INPUTS sets the number of inputs (20).

#include "BareEncoders.h"
#include "BenchSupport.h"
#include "converter/ConversionJob.h"
#include "converter/ConverterfrmDialog.h"
#include "platform/audio/AudioEncoder.h"
#include "platform/audio/AudioFile2.h"
#include "platform/audio/OutputFormats.h"
#include "platform/controls/ImageControl.h"
#include "platform/ui/ScriptedUi.h"
#include "playlist/MemoryPlaylistRows.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <chrono>
#include <cmath>
#include <functional>
#include <numbers>

namespace {

constexpr int kSeconds = 60;
constexpr double kTarget = 1.10;

int InputCount()
{
    const int n = qEnvironmentVariableIntValue("TUNEMILL_BENCH_INPUTS");
    return n > 0 ? n : 20;
}

// One minute of sound, the same for every input.
const std::vector<AudioBlock>& Minute()
{
    static const std::vector<AudioBlock> blocks = [] {
        std::vector<AudioBlock> out;
        for (int second = 0; second < kSeconds; ++second) {
            AudioBlock b;
            b.samples.reserve(size_t(kBareRate) * 2);
            for (int i = 0; i < kBareRate; ++i) {
                const double t = double(second * kBareRate + i) / kBareRate;
                const auto v = int16_t(12000 * std::sin(2 * std::numbers::pi * 440 * t)
                                       + 3000 * std::sin(2 * std::numbers::pi * 5000 * t));
                b.samples.push_back(v);
                b.samples.push_back(int16_t(-v));
            }
            out.push_back(std::move(b));
        }
        return out;
    }();
    return blocks;
}

struct Inputs {
    QTemporaryDir root;
    QStringList wav;
    QStringList mp3;

    Inputs()
    {
        UseProgramFolder(root.path());
        QDir().mkpath(root.path() + "/wav");
        QDir().mkpath(root.path() + "/mp3");
        for (int i = 0; i < InputCount(); ++i) {
            const QString name = QStringLiteral("input%1").arg(i, 2, 10, QLatin1Char('0'));
            wav << write(root.path() + "/wav/" + name + ".wav", [](AudioFile2& f) { f.SetFormatPCM(kBareRate, 2, 16); });
            mp3 << write(root.path() + "/mp3/" + name + ".mp3", [](AudioFile2& f) { f.SetFormatMP3(kBareRate, 192, 2); });
        }
    }

    static QString write(const QString& path, const std::function<void(AudioFile2&)>& format)
    {
        AudioFile2 w;
        format(w);
        w.CreateFile(path);
        for (const AudioBlock& b : Minute())
            w.WriteArray(b);
        w.CloseFile();
        return path;
    }

    QString output(const QString& name) const
    {
        const QString folder = root.path() + "/out/" + name;
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        return folder;
    }
};

Inputs& SharedInputs()
{
    static Inputs inputs;
    return inputs;
}

void BareWma(const std::vector<AudioBlock>& input, const QString& path)
{
    std::unique_ptr<AudioEncoder> encoder = MakeEncoder(WmaOutput{39});
    encoder->open(path);
    for (const AudioBlock& b : input)
        encoder->write(b.samples.data(), int(b.frames()));
    encoder->finish();
}

using Format = BenchFormat;

// The output box of a format.
ConverterOutput OutputOf(const Format& format)
{
    const QString ext = QString::fromLatin1(format.ext);
    return ext == "mp3" ? OutMP3 : ext == "ogg" ? OutOGG : ext == "mp2" ? OutMP2 : OutWMA;
}

// Wall and CPU seconds of one run.
struct Seconds {
    double wall = 0;
    double cpu = 0;
};

// The PCM that the batch's reader gives for an MP3 input: the bare encoder is
// fed the same (decoded once, before anything is timed), since the encoder's
// speed depends on what it is given.
const std::vector<AudioBlock>& DecodedMinute()
{
    static const std::vector<AudioBlock> blocks = [] {
        std::vector<AudioBlock> out;
        AudioFile2 reader;
        reader.OpenFile(SharedInputs().mp3.first(), 0, 1);
        for (AudioBlock b = reader.ReadArray(kBareRate); !b.empty(); b = reader.ReadArray(kBareRate))
            out.push_back(std::move(b));
        return out;
    }();
    return blocks;
}

// The window with the inputs checked and only output chosen; the batch run
// from Start to its end.
Seconds RunBatch(const QStringList& inputs, const QString& outFolder, const std::function<void(ConverterfrmDialog&)>& setUp)
{
    ScriptedUi answers;
    MemoryPlaylistRows rows;
    ConverterfrmDialog window(rows, 0, nullptr);
    window.show();
    QApplication::processEvents();
    window.ListViewInput_OLEDragDrop(inputs);
    window.ImageAllClear_Click(0);
    window.TextOutPath->setText(outFolder);
    setUp(window);
    QElapsedTimer clock;
    clock.start();
    const double cpu = ProcessCpuSeconds();
    window.Image1_Click();
    // Waits as the program's own event loop does: processEvents with a time
    // limit would spin meanwhile and take a core from the batch.
    while (window.Batch() && !window.Batch()->isFinished())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return {clock.nsecsElapsed() / 1e9, ProcessCpuSeconds() - cpu};
}

// The format's bare encoder over every input's PCM.
Seconds RunBare(const Format& format, const std::vector<AudioBlock>& pcm, const QString& folder)
{
    const auto started = std::chrono::steady_clock::now();
    const double cpu = ProcessCpuSeconds();
    for (int i = 0; i < InputCount(); ++i) {
        const QString path = folder + QStringLiteral("/%1.%2").arg(i).arg(format.ext);
        if (format.bare) {
            std::FILE* out = std::fopen(path.toLocal8Bit().constData(), "wb");
            format.bare(pcm, out);
            std::fclose(out);
        } else {
            BareWma(pcm, path);
        }
    }
    return {std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count(),
            ProcessCpuSeconds() - cpu};
}

// On a machine shared with other work one run of each says little: the bare
// encoder and the batch take turns, and the quickest run of each counts
// (other work only ever adds time).
constexpr int kRounds = 3;

void Batch(benchmark::State& state, const Format& format, bool fromMp3)
{
    const QStringList& inputs = fromMp3 ? SharedInputs().mp3 : SharedInputs().wav;
    const std::vector<AudioBlock>& pcm = fromMp3 ? DecodedMinute() : Minute();
    const QString from = fromMp3 ? "MP3" : "WAV";
    const QString bareFolder = SharedInputs().output(QStringLiteral("bare_") + format.name);
    const QString folder = SharedInputs().output(QStringLiteral("batch_") + format.name + (fromMp3 ? "_mp3" : "_wav"));
    Seconds bare{1e300, 1e300};
    Seconds batch{1e300, 1e300};
    for (auto _ : state) {
        for (int round = 0; round < kRounds; ++round) {
            const Seconds b = RunBare(format, pcm, bareFolder);
            bare = {std::min(bare.wall, b.wall), std::min(bare.cpu, b.cpu)};
            const Seconds j = RunBatch(inputs, folder, [&](ConverterfrmDialog& w) {
                for (int i = 0; i < OutputCount; ++i)
                    if (w.OutputChosen(ConverterOutput(i)) != (i == OutputOf(format)))
                        w.SetCheckOut(i, 0);
                format.set(*w.FileW);
            });
            batch = {std::min(batch.wall, j.wall), std::min(batch.cpu, j.cpu)};
        }
        state.SetIterationTime(batch.wall);
    }
    state.counters["x_realtime"] = double(kSeconds) * InputCount() / batch.wall;
    state.counters["bare_x_realtime"] = double(kSeconds) * InputCount() / bare.wall;
    const double ratio = batch.wall / bare.wall;
    ReportFigure(QStringLiteral("%1 batch from %2 / bare encoder wall time").arg(format.name, from), ratio, "x",
                 QStringLiteral("<= %1").arg(kTarget), ratio <= kTarget);
    // The batch reads its input on a second thread beside the encoder, so
    // its CPU time also holds the decoding that the wall time hides.
    const double cpuRatio = batch.cpu / bare.cpu;
    ReportFigure(QStringLiteral("%1 batch from %2 / bare encoder CPU time").arg(format.name, from), cpuRatio, "x",
                 "report", true);
}

void CommandLine(benchmark::State& state, const Format& format, const QString& program)
{
    const QString folder = SharedInputs().output(QStringLiteral("cli_") + format.name);
    for (auto _ : state) {
        const auto started = std::chrono::steady_clock::now();
        int i = 0;
        for (const QString& input : SharedInputs().wav) {
            const QString output = folder + QStringLiteral("/%1.%2").arg(i++).arg(format.ext);
            QStringList arguments;
            for (const QString& a : format.arguments)
                arguments << (a == "{in}" ? input : a == "{out}" ? output : a);
            QProcess process;
            process.start(program, arguments);
            if (!process.waitForFinished(600000) || process.exitCode() != 0) {
                state.SkipWithError("the command-line encoder failed");
                return;
            }
        }
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
    }
}

void AllThirteen(benchmark::State& state)
{
    const QString folder = SharedInputs().output(QStringLiteral("thirteen"));
    const QString input = SharedInputs().wav.first();
    double wall = 0;
    for (auto _ : state) {
        wall = RunBatch({input}, folder, [&](ConverterfrmDialog& w) {
            for (int i = 0; i < OutputCount; ++i)
                w.SetCheckOut(i, 1);
            w.ACMFileName = input;
        }).wall;
        state.SetIterationTime(wall);
    }
    ReportFigure(QStringLiteral("one minute into all thirteen outputs"), wall, "s", "report", true);
    ReportFigure(QStringLiteral("peak resident memory"), ProcessStatusMegabytes("VmHWM"), "MB", "report", true);
}

const bool kRegistered = [] {
    for (const Format& format : BenchFormats()) {
        for (bool fromMp3 : {false, true})
            benchmark::RegisterBenchmark((std::string("batch/") + format.name + (fromMp3 ? "/from_mp3" : "/from_wav")).c_str(),
                                         Batch, format, fromMp3)
                ->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
        const QString program = QStandardPaths::findExecutable(format.program);
        if (!program.isEmpty())
            benchmark::RegisterBenchmark((std::string("command_line/") + format.name).c_str(), CommandLine, format, program)
                ->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
    }
    benchmark::RegisterBenchmark("batch/all_thirteen", AllThirteen)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
    return true;
}();

}
