// The conversion batch as its user waits for it: the converter window on a
// real display, twenty one-minute inputs (44,100 Hz stereo WAV files)
// dropped on its list and checked, one output format chosen with the
// settings its dialog would give, Start clicked, until the batch has ended.
// Against it, on the same WAV files, the command-line tool a user would run
// instead at the same settings (lame, twolame, oggenc, ffmpeg; BareEncoders.h,
// installed by scripts/install-deps.sh --bench):
// - run over the folder with xargs -P and the number of cores, the quickest
//   way a person has without us. Target: the batch's wall time at most 1.3 x
//   xargs' for MP3 CBR 128, MP3 V2, Ogg q5 and WMA (reported for the rest).
// - run on the files one after another (reported).
// - the batch with one worker (TUNEMILL_CONVERT_WORKERS=1), the batch as it
//   was before outputs were made ahead (reported).
// The contenders take turns, round after round, and each figure is the
// median of its rounds: a machine shared with other work slows whoever runs
// at that moment, and a median of turns taken in alternation shares that out.
// Also: one input into all thirteen outputs with every worker against one
// (target at least 3 x faster with 8 cores or more) and against the thirteen
// command-line tools a user would start at once for them (reported: the
// longest of them, the Ogg encode, is the floor of both); a machine of two cores,
// the batch held to two of ours by its CPU affinity, against one worker
// (target at most 1.05 x its time); and the peak resident memory of the
// batch with every worker beside that with one (target at most 64 MB more).
// TUNEMILL_BENCH_INPUTS sets the number of inputs (20), TUNEMILL_BENCH_ROUNDS
// the rounds (3).

#include "BareEncoders.h"
#include "BenchSupport.h"
#include "converter/ConversionJob.h"
#include "converter/ConverterfrmDialog.h"
#include "platform/audio/AudioFile2.h"
#include "platform/audio/OutputFormats.h"
#include "platform/controls/ImageControl.h"
#include "platform/ui/ScriptedUi.h"
#include "playlist/MemoryPlaylistRows.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <set>
#include <vector>

#include <sched.h>

namespace {

constexpr int kSeconds = 60;
// The batch against xargs -P for the formats with a target.
constexpr double kParallelTarget = 1.3;
constexpr double kThirteenTarget = 3.0;
constexpr double kTwoCoresTarget = 1.05;
constexpr double kMemoryTarget = 64;

int Rounds()
{
    const int n = qEnvironmentVariableIntValue("TUNEMILL_BENCH_ROUNDS");
    return n > 0 ? n : 3;
}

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
    QString wavFolder;
    QStringList wav;

    Inputs()
    {
        UseProgramFolder(root.path());
        wavFolder = root.path() + "/wav";
        QDir().mkpath(wavFolder);
        for (int i = 0; i < InputCount(); ++i) {
            const QString path = wavFolder + QStringLiteral("/input%1.wav").arg(i, 2, 10, QLatin1Char('0'));
            AudioFile2 w;
            w.SetFormatPCM(kBareRate, 2, 16);
            w.CreateFile(path);
            for (const AudioBlock& b : Minute())
                w.WriteArray(b);
            w.CloseFile();
            wav << path;
        }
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

using Format = BenchFormat;

// The output box of a format.
ConverterOutput OutputOf(const Format& format)
{
    const QString ext = QString::fromLatin1(format.ext);
    return ext == "mp3" ? OutMP3 : ext == "ogg" ? OutOGG : ext == "mp2" ? OutMP2 : OutWMA;
}

QString Load()
{
    QFile file("/proc/loadavg");
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(file.readAll()).section(' ', 0, 2);
}

// How far the resident memory rises above what the process holds as run
// starts (the kernel's high-water mark set back first), in MB. The
// allocator keeps what a run freed for the next, so the largest rise of a
// contender's runs is its figure.
double MemoryRise(const std::function<void()>& run)
{
    QFile file("/proc/self/clear_refs");
    if (file.open(QIODevice::WriteOnly))
        file.write("5");
    file.close();
    const double before = ProcessStatusMegabytes("VmRSS");
    run();
    return ProcessStatusMegabytes("VmHWM") - before;
}

// The window with the inputs checked and setUp's outputs chosen; the batch
// run from Start to its end with workers at once (0: the program's own
// choice, one per core). Wall seconds.
double RunBatch(const QStringList& inputs, const QString& outFolder, int workers,
                const std::function<void(ConverterfrmDialog&)>& setUp)
{
    if (workers > 0)
        qputenv("TUNEMILL_CONVERT_WORKERS", QByteArray::number(workers));
    else
        qunsetenv("TUNEMILL_CONVERT_WORKERS");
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
    window.Image1_Click();
    // Waits as the program's own event loop does: processEvents with a time
    // limit would spin meanwhile and take a core from the batch.
    while (window.Batch() && !window.Batch()->isFinished())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const double wall = clock.nsecsElapsed() / 1e9;
    qunsetenv("TUNEMILL_CONVERT_WORKERS");
    return wall;
}

std::function<void(ConverterfrmDialog&)> OnlyFormat(const Format& format)
{
    return [&format](ConverterfrmDialog& w) {
        for (int i = 0; i < OutputCount; ++i)
            if (w.OutputChosen(ConverterOutput(i)) != (i == OutputOf(format)))
                w.SetCheckOut(i, 0);
        format.set(*w.FileW);
    };
}

// The tool's arguments for one input, "{in}" and "{out}" replaced.
QStringList ToolArguments(const Format& format, const QString& input, const QString& output)
{
    QStringList arguments;
    for (const QString& a : format.arguments)
        arguments << (a == "{in}" ? input : a == "{out}" ? output : a);
    return arguments;
}

// The command-line tool on every input, one after another. Wall seconds, or
// a negative number when it failed.
double RunToolSerially(const Format& format, const QString& program, const QString& folder)
{
    const auto started = std::chrono::steady_clock::now();
    for (const QString& input : SharedInputs().wav) {
        QProcess process;
        process.start(program, ToolArguments(format, input, folder + "/" + QFileInfo(input).completeBaseName() + "." + format.ext));
        if (!process.waitForFinished(600000) || process.exitCode() != 0)
            return -1;
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}

// The same through xargs, as many at once as there are cores, as a user
// would type it: cd wav; ls -1 | xargs -P$(nproc) -I{} tool ... {} out/{}.ext
double RunToolInParallel(const Format& format, const QString& program, const QString& folder)
{
    QStringList arguments{"-0", "-P", QString::number(QThread::idealThreadCount()), "-I{}", program};
    arguments += ToolArguments(format, "{}", folder + "/{}." + format.ext);
    QByteArray names;
    for (const QString& input : SharedInputs().wav)
        names += QFileInfo(input).fileName().toLocal8Bit() + '\0';
    const auto started = std::chrono::steady_clock::now();
    QProcess process;
    process.setWorkingDirectory(SharedInputs().wavFolder);
    process.start("xargs", arguments);
    process.write(names);
    process.closeWriteChannel();
    if (!process.waitForFinished(600000) || process.exitCode() != 0)
        return -1;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}

// The formats with a target: these four; the other formats are reported.
bool HasParallelTarget(const Format& format)
{
    static const std::set<QString> named{"mp3_cbr128", "mp3_v2", "ogg_q5", "wma_39"};
    return named.count(QString::fromLatin1(format.name)) > 0;
}

void Batch(benchmark::State& state, const Format& format, const QString& program)
{
    const QStringList& inputs = SharedInputs().wav;
    const QString batchFolder = SharedInputs().output(QStringLiteral("batch_") + format.name);
    const QString aloneFolder = SharedInputs().output(QStringLiteral("alone_") + format.name);
    const QString serialFolder = SharedInputs().output(QStringLiteral("cli_") + format.name);
    const QString parallelFolder = SharedInputs().output(QStringLiteral("xargs_") + format.name);
    std::vector<double> batch, alone, serial, parallel;
    for (auto _ : state) {
        for (int round = 0; round < Rounds(); ++round) {
            // The order turns each round, so that no contender always
            // follows the same one.
            std::vector<std::function<void()>> turns = {
                [&] { batch.push_back(RunBatch(inputs, batchFolder, 0, OnlyFormat(format))); },
                [&] { parallel.push_back(RunToolInParallel(format, program, parallelFolder)); },
                [&] { alone.push_back(RunBatch(inputs, aloneFolder, 1, OnlyFormat(format))); },
                [&] { serial.push_back(RunToolSerially(format, program, serialFolder)); },
            };
            std::rotate(turns.begin(), turns.begin() + round % turns.size(), turns.end());
            for (const auto& turn : turns)
                turn();
        }
        if (std::any_of(parallel.begin(), parallel.end(), [](double t) { return t < 0; })
            || std::any_of(serial.begin(), serial.end(), [](double t) { return t < 0; })) {
            state.SkipWithError("the command-line tool failed");
            return;
        }
        state.SetIterationTime(Median(batch));
    }
    const double b = Median(batch);
    state.counters["x_realtime"] = double(kSeconds) * InputCount() / b;
    state.counters["xargs_x_realtime"] = double(kSeconds) * InputCount() / Median(parallel);
    const QString name = QString::fromLatin1(format.name);
    const QString load = QStringLiteral(" (load %1)").arg(Load());
    const double ratio = b / Median(parallel);
    ReportFigure(name + " batch / " + program.section('/', -1) + " under xargs -P" + QString::number(QThread::idealThreadCount())
                     + " wall time" + load,
                 ratio, "x", HasParallelTarget(format) ? QStringLiteral("<= %1").arg(kParallelTarget) : "report",
                 !HasParallelTarget(format) || ratio <= kParallelTarget);
    ReportFigure(name + " batch / the tool file after file wall time" + load, b / Median(serial), "x", "report", true);
    ReportFigure(name + " batch with one worker / batch wall time" + load, Median(alone) / b, "x", "report", true);
    ReportFigure(name + " spread of the batch's rounds (max / min)",
                 *std::max_element(batch.begin(), batch.end()) / *std::min_element(batch.begin(), batch.end()), "x",
                 "report", true);
}

std::function<void(ConverterfrmDialog&)> EveryOutput(const QString& templateFile)
{
    return [templateFile](ConverterfrmDialog& w) {
        for (int i = 0; i < OutputCount; ++i)
            w.SetCheckOut(i, 1);
        w.ACMFileName = templateFile;
    };
}

// The wall times and the highest rises of resident memory of the batch with
// the program's own choice of workers (0) and with one.
struct WorkerRuns {
    std::vector<double> own, one;
    double ownPeak = 0;
    double onePeak = 0;
};

// Rounds() rounds of the batch with its own workers and with one, which of
// the two goes first taking turns so that neither always follows the other;
// beside, when given, takes its turn each round too.
void RunWorkerRounds(WorkerRuns& runs, const std::function<double(int workers)>& batch,
                     const std::function<void()>& beside = {})
{
    for (int round = 0; round < Rounds(); ++round) {
        std::vector<std::function<void()>> turns;
        for (int workers : {0, 1})
            turns.push_back([&runs, &batch, workers] {
                double wall = 0;
                const double rise = MemoryRise([&] { wall = batch(workers); });
                (workers ? runs.one : runs.own).push_back(wall);
                double& top = workers ? runs.onePeak : runs.ownPeak;
                top = std::max(top, rise);
            });
        if (beside)
            turns.push_back(beside);
        std::rotate(turns.begin(), turns.begin() + round % turns.size(), turns.end());
        for (const auto& turn : turns)
            turn();
    }
}

// The command-line tools for the thirteen outputs of one input at the
// batch's settings there (the template output: a PCM copy), as a user would
// start them side by side. ffmpeg stands in for the speech codecs its
// encoders carry (no OKI ADPCM: IMA at the same rate for VOX).
std::vector<std::pair<QString, QStringList>> ThirteenTools(const QString& in, const QString& out)
{
    const QStringList ff{"-v", "quiet", "-y", "-i", in};
    const QStringList speech{"-ar", "8000", "-ac", "1"};
    return {
        {"ffmpeg", ff + QStringList{"-c:a", "pcm_s16le", out + "_ACM.wav"}},
        {"ffmpeg", ff + QStringList{"-c:a", "wmav2", "-b:a", "128k", out + "_39.wma"}},
        {"lame", {"--quiet", "-q", "5", "-m", "j", "-b", "128", in, out + ".mp3"}},
        {"ffmpeg", ff + QStringList{"-c:a", "adpcm_ima_wav", out + "_ADPCM.wav"}},
        {"ffmpeg", ff + speech + QStringList{"-c:a", "g726le", "-b:a", "32k", "-f", "g726le", out + "_DSP.g721"}},
        {"twolame", {"--quiet", "-m", "j", "-b", "192", in, out + ".mp2"}},
        {"ffmpeg", ff + speech + QStringList{"-c:a", "adpcm_ima_wav", out + ".vox.wav"}},
        {"oggenc", {"--quiet", "-b", "128", "-o", out + ".ogg", in}},
        {"ffmpeg", ff + speech + QStringList{"-c:a", "libgsm_ms", out + "_GSM.wav"}},
        {"ffmpeg", ff + speech + QStringList{"-c:a", "g726le", "-b:a", "32k", "-f", "g726le", out + ".g726"}},
        {"ffmpeg", ff + speech + QStringList{"-c:a", "g726le", "-b:a", "40k", "-f", "g726le", out + ".g723"}},
        {"ffmpeg", ff + speech + QStringList{"-c:a", "g726le", "-b:a", "32k", "-f", "g726le", out + ".g721"}},
        {"ffmpeg", ff + QStringList{"-c:a", "pcm_alaw", "-f", "alaw", out + "_ULAW.raw"}},
    };
}

// The thirteen tools started at once, until the last has ended. Wall
// seconds, or a negative number when one failed.
double RunThirteenTools(const QString& input, const QString& folder)
{
    std::vector<std::unique_ptr<QProcess>> tools;
    const auto started = std::chrono::steady_clock::now();
    for (const auto& [program, arguments] : ThirteenTools(input, folder + "/" + QFileInfo(input).completeBaseName())) {
        tools.push_back(std::make_unique<QProcess>());
        tools.back()->start(program, arguments);
    }
    bool ok = true;
    for (const auto& tool : tools)
        ok = tool->waitForFinished(600000) && tool->exitStatus() == QProcess::NormalExit && tool->exitCode() == 0 && ok;
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return ok ? wall : -1;
}

void AllThirteen(benchmark::State& state)
{
    const QString folder = SharedInputs().output(QStringLiteral("thirteen"));
    const QString toolFolder = SharedInputs().output(QStringLiteral("thirteen_tools"));
    const QString input = SharedInputs().wav.first();
    WorkerRuns runs;
    std::vector<double> tools;
    for (auto _ : state) {
        RunWorkerRounds(
            runs, [&](int workers) { return RunBatch({input}, folder, workers, EveryOutput(input)); },
            [&] { tools.push_back(RunThirteenTools(input, toolFolder)); });
        if (std::any_of(tools.begin(), tools.end(), [](double t) { return t < 0; })) {
            state.SkipWithError("a command-line tool failed");
            return;
        }
        state.SetIterationTime(Median(runs.own));
    }
    const std::vector<double>& every = runs.own;
    const std::vector<double>& one = runs.one;
    const double everyPeak = runs.ownPeak;
    const double onePeak = runs.onePeak;
    const QString load = QStringLiteral(" (load %1)").arg(Load());
    const double speedUp = Median(one) / Median(every);
    const bool manyCores = QThread::idealThreadCount() >= 8;
    ReportFigure("one minute into all thirteen outputs, one worker / every worker" + load, speedUp, "x",
                 manyCores ? QStringLiteral(">= %1").arg(kThirteenTarget) : QStringLiteral("report (fewer than 8 cores)"),
                 !manyCores || speedUp >= kThirteenTarget);
    ReportFigure("one minute into all thirteen outputs, every worker" + load, Median(every), "s", "report", true);
    ReportFigure("one minute into all thirteen outputs, the thirteen tools at once" + load, Median(tools), "s", "report",
                 true);
    ReportFigure("one minute into all thirteen outputs, every worker / the thirteen tools at once" + load,
                 Median(every) / Median(tools), "x", "report", true);
    ReportFigure("rise of resident memory in all thirteen, every worker - one worker", everyPeak - onePeak, "MB",
                 QStringLiteral("<= %1").arg(kMemoryTarget), everyPeak - onePeak <= kMemoryTarget);
}

// The batch on a machine of two cores: the process held to two of ours, the
// program's own choice of workers (one per core it may use) against one.
void TwoCores(benchmark::State& state, const Format& format)
{
    cpu_set_t all;
    sched_getaffinity(0, sizeof(all), &all);
    if (CPU_COUNT(&all) < 2) {
        state.SkipWithError("fewer than two cores");
        return;
    }
    cpu_set_t two;
    CPU_ZERO(&two);
    for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < 2; ++cpu)
        if (CPU_ISSET(cpu, &all)) {
            CPU_SET(cpu, &two);
            ++taken;
        }
    // Threads started from here on inherit the mask, as Qt's count of cores
    // does.
    sched_setaffinity(0, sizeof(two), &two);
    const QString folder = SharedInputs().output(QStringLiteral("two_cores_") + format.name);
    WorkerRuns runs;
    for (auto _ : state) {
        RunWorkerRounds(runs, [&](int workers) { return RunBatch(SharedInputs().wav, folder, workers, OnlyFormat(format)); });
        state.SetIterationTime(Median(runs.own));
    }
    const std::vector<double>& own = runs.own;
    const std::vector<double>& one = runs.one;
    const double ownPeak = runs.ownPeak;
    const double onePeak = runs.onePeak;
    sched_setaffinity(0, sizeof(all), &all);
    const QString load = QStringLiteral(" (load %1)").arg(Load());
    const double ratio = Median(own) / Median(one);
    ReportFigure(QString::fromLatin1(format.name) + " on two cores, the program's workers / one worker wall time" + load,
                 ratio, "x", QStringLiteral("<= %1").arg(kTwoCoresTarget), ratio <= kTwoCoresTarget);
    ReportFigure(QString::fromLatin1(format.name) + " on two cores, rise of resident memory, the program's workers - one worker",
                 ownPeak - onePeak, "MB", QStringLiteral("<= %1").arg(kMemoryTarget), ownPeak - onePeak <= kMemoryTarget);
}

const bool kRegistered = [] {
    for (const Format& format : BenchFormats()) {
        const QString program = QStandardPaths::findExecutable(format.program);
        if (program.isEmpty() || QStandardPaths::findExecutable("xargs").isEmpty())
            continue;
        benchmark::RegisterBenchmark((std::string("batch/") + format.name).c_str(), Batch, format, program)
            ->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
    }
    benchmark::RegisterBenchmark("batch/all_thirteen", AllThirteen)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
    for (const Format& format : BenchFormats())
        if (QString::fromLatin1(format.name) == "mp3_cbr128")
            benchmark::RegisterBenchmark("batch/two_cores/mp3_cbr128", TwoCores, format)
                ->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
    return true;
}();

}
