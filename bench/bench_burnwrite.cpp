// A ten-track burn as the user makes it: the burner window's write dialog,
// its Write button, every stage it follows, until "Burned CD Successfully!",
// against the writer's bare StartWrite of the same layout (same tracks,
// track at once, speed 48, finalized) until its last report. Ten 30-second
// stereo WAV tracks burn to image recorders: the dialog's to the first, the
// bare writer's to the second, so that neither sees the other's disc change.
// The two burns alternate, each starting first in every other round, after
// one untimed round of each (files, fonts and the recorders warm). "vs_bare"
// is the median over the rounds of the dialog's wall time over the bare
// one's (aim: at most 1.05), "cpu_vs_bare" the same for the process's CPU
// time, all threads; "gui_cpu_*_ms" is the GUI thread's CPU time per
// burn, where the dialog's own cost shows (its paints, its report handling).
// The outside yardstick of the analysis (every track decoded into one BIN of
// CD audio, until the first report of the write stage) is the ffmpeg program
// decoding the same ten files into one raw BIN, run in each round beside the
// two burns: "analysis_vs_ffmpeg" is the median of the dialog's analysis time
// over ffmpeg's, its process's start included, as a user would run it (aim:
// at most 1; the analysis pads and lays out the tracks as well).

#include "BenchSupport.h"
#include "burner/CDWriterMain.h"
#include "burner/CDfrmWrite.h"
#include "platform/audio/AudioFile2.h"
#include "platform/cd/AudioCDWriter2.h"
#include "platform/controls/ImageControl.h"
#include "platform/ui/ScriptedUi.h"
#include "playlist/MemoryPlaylistRows.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <numbers>
#include <utility>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr int kSeconds = 30;
constexpr int kTracks = 10;
constexpr int kSpeed = 48;

QTemporaryDir& Folder()
{
    static QTemporaryDir dir;
    return dir;
}

QString RecorderFolder(int n)
{
    const QString folder = Folder().filePath(QStringLiteral("recorder%1").arg(n));
    QDir().mkpath(folder);
    return folder;
}

MemoryPlaylistRows& Rows()
{
    static MemoryPlaylistRows rows;
    if (rows.rowCount() > 0)
        return rows;
    AudioBlock block;
    block.samples.resize(kRate * 2);
    for (int track = 0; track < kTracks; ++track) {
        const QString name = QString::asprintf("track%02d.wav", track + 1);
        AudioFile2 out;
        out.SetFormatPCM(kRate, 2, 16);
        out.CreateFile(Folder().filePath(name));
        for (int second = 0; second < kSeconds; ++second) {
            for (int i = 0; i < kRate; ++i) {
                const double t = double(second * kRate + i) / kRate;
                const auto v = int16_t(8000 * std::sin(2 * std::numbers::pi * (220 + 40 * track + second) * t));
                block.samples[2 * i] = v;
                block.samples[2 * i + 1] = int16_t(-v);
            }
            out.WriteArray(block);
        }
        out.CloseFile();
        PlaylistEntry entry;
        entry.title = QStringLiteral("Track %1").arg(track + 1);
        entry.folder = Folder().path() + QLatin1Char('/');
        entry.fileName = name;
        rows.rows.append(entry);
    }
    return rows;
}

// The recorder's disc blank again.
void BlankDisc(const QString& recorder)
{
    for (const char* name : {"disc.cue", "disc.bin", "disc.state"})
        QFile::remove(QDir(recorder).filePath(QLatin1String(name)));
}

void LeftClick(QWidget* widget)
{
    const QPointF at(4, 4);
    QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

void RunEventsUntil(const std::function<bool()>& done)
{
    while (!done())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

struct Cost {
    double wall = 0;
    double cpu = 0;
    double gui = 0;
    double analysis = 0;  // from the start until the write stage's first report
};

// Seconds ffmpeg takes to decode the ten tracks into one BIN of CD audio,
// wall time of its process; negative when it is not installed or fails.
double FfmpegIntoOneBin()
{
    QStringList arguments{"-nostdin", "-v", "error", "-y"};
    QString inputs;
    for (int track = 0; track < kTracks; ++track) {
        arguments << "-i" << Folder().filePath(QString::asprintf("track%02d.wav", track + 1));
        inputs += QStringLiteral("[%1:a]").arg(track);
    }
    arguments << "-filter_complex" << inputs + QStringLiteral("concat=n=%1:v=0:a=1").arg(kTracks) << "-f" << "s16le"
              << "-ar" << QString::number(kRate) << "-ac" << "2" << Folder().filePath("ffmpeg.bin");
    QProcess ffmpeg;
    const auto start = std::chrono::steady_clock::now();
    ffmpeg.start("ffmpeg", arguments);
    if (!ffmpeg.waitForFinished(60000) || ffmpeg.exitStatus() != QProcess::NormalExit || ffmpeg.exitCode() != 0)
        return -1;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    QFile::remove(Folder().filePath("ffmpeg.bin"));
    return seconds;
}

// Notes when a writer's analysis ends: its first report of the write stage.
class AnalysisClock {
public:
    explicit AnalysisClock(AudioCDWriter2& writer)
    {
        QObject::connect(&writer, &AudioCDWriter2::OperationProgress, &writer, [this, &writer](int16_t) {
            if (seconds_ < 0 && writer.CurrentOperation() == int16_t(CdWriteOperation::Writing) &&
                writer.WriteStage() >= int16_t(CdWriteStage::FillingBuffer))
                seconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
        });
    }
    void start()
    {
        start_ = std::chrono::steady_clock::now();
        seconds_ = -1;
    }
    double seconds() const { return seconds_; }

private:
    std::chrono::steady_clock::time_point start_;
    double seconds_ = -1;
};

template <typename Burn>
Cost Measure(Burn burn)
{
    const double cpu = ProcessCpuSeconds();
    const double gui = ThreadCpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    burn();
    return {std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
            ProcessCpuSeconds() - cpu, ThreadCpuSeconds() - gui};
}

// The median of the rounds' ratios: a round's two burns run side by side in
// time, so a load that comes and goes on a shared machine touches both.
double MedianRatio(const std::vector<std::pair<Cost, Cost>>& rounds, double Cost::*figure)
{
    std::vector<double> ratios;
    for (const auto& [dialog, bare] : rounds)
        ratios.push_back(dialog.*figure / bare.*figure);
    return Median(std::move(ratios));
}

double MeanMs(const std::vector<std::pair<Cost, Cost>>& rounds, bool dialog, double Cost::*figure)
{
    double sum = 0;
    for (const auto& round : rounds)
        sum += (dialog ? round.first : round.second).*figure;
    return sum * 1000 / double(rounds.size());
}

void BM_BurnThroughTheWriteDialog(benchmark::State& state)
{
    const QString ours = RecorderFolder(1);
    const QString theirs = RecorderFolder(2);
    BlankDisc(ours);
    BlankDisc(theirs);
    qputenv("TUNEMILL_BURN_DIR", (ours + QLatin1Char(':') + theirs).toLocal8Bit());
    qputenv("TUNEMILL_REAL_DRIVES", "0");
    const QString temp = Folder().filePath(QStringLiteral("temp"));
    QDir().mkpath(temp);

    ScriptedUi ui;
    CDWriterMain window(Rows(), 4, nullptr);
    window.show();
    window.AudioCDWriter1->SetTempFolder(temp);

    AudioCDWriter2 bare;
    bare.ScanBuses();
    bare.SetCurrentDrive(2);
    bare.SetTempFolder(temp);
    bare.ClearTracks();
    for (const PlaylistEntry& entry : Rows().rows)
        bare.AddTrack(entry.folder + entry.fileName);
    bare.SetWriteMode(0);
    bare.SetWriteMethod(0);
    bare.SetFinalize(true);
    bare.SetTestWrite(false);
    bool bareEnded = false;
    bool bareFailed = false;
    QObject::connect(&bare, &AudioCDWriter2::OperationProgress, &bare, [&](int16_t percent) {
        if (percent == 100 && bare.CurrentOperation() == 3)
            bareEnded = true;
    });
    QObject::connect(&bare, &AudioCDWriter2::ErrorEx, &bare, [&] { bareEnded = bareFailed = true; });

    AnalysisClock dialogAnalysis(*window.AudioCDWriter1);
    AnalysisClock bareAnalysis(bare);
    std::vector<double> ffmpegSeconds;
    bool ffmpegFailed = false;
    auto ffmpegRun = [&] {
        const double seconds = FfmpegIntoOneBin();
        ffmpegFailed |= seconds < 0;
        ffmpegSeconds.push_back(seconds);
    };

    std::vector<std::pair<Cost, Cost>> rounds;  // the dialog's burn, the bare one
    bool failed = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<CDfrmWrite*>(QApplication::activeModalWidget());
        if (!dialog || window.TrackCount != kTracks) {
            state.SkipWithError("the write dialog did not open on the ten tracks");
            return;
        }
        dialog->speedCombo->setCurrentIndex(dialog->speedCombo->findText(QString::number(kSpeed)));
        auto throughDialog = [&] {
            BlankDisc(ours);
            window.RefreshDiskInfo();
            const qsizetype shown = ui.messages().size();
            dialogAnalysis.start();
            Cost cost = Measure([&] {
                LeftClick(dialog->ImageWrite);
                RunEventsUntil([&] { return !dialog->Writing; });
            });
            cost.analysis = dialogAnalysis.seconds();
            failed |= cost.analysis < 0;
            failed |= ui.messages().size() != shown + 1 || ui.messages().last().text != "Burned CD Successfully!";
            return cost;
        };
        auto bareWrite = [&] {
            BlankDisc(theirs);
            bare.ReadDiscInfo();
            bareEnded = false;
            bareAnalysis.start();
            Cost cost = Measure([&] {
                bare.SetWriteSpeed(kSpeed);
                if (bare.StartWrite() != 0)
                    bareEnded = bareFailed = true;
                RunEventsUntil([&] { return bareEnded; });
            });
            cost.analysis = bareAnalysis.seconds();
            bareFailed |= cost.analysis < 0;
            return cost;
        };
        // A first round of each, untimed, so that neither pays for warming
        // the caches (files, fonts, the recorder's first scan).
        throughDialog();
        bareWrite();
        FfmpegIntoOneBin();
        for (auto _ : state) {
            if (rounds.size() % 2 == 0) {
                ffmpegRun();
                const Cost first = throughDialog();
                rounds.emplace_back(first, bareWrite());
            } else {
                const Cost first = bareWrite();
                const Cost second = throughDialog();
                ffmpegRun();
                rounds.emplace_back(second, first);
            }
        }
        dialog->close();
    });
    window.WriteDisc();
    if (failed || bareFailed) {
        state.SkipWithError("a burn did not succeed");
        return;
    }
    const double wall = MedianRatio(rounds, &Cost::wall);
    const double cpu = MedianRatio(rounds, &Cost::cpu);
    state.counters["vs_bare"] = wall;
    state.counters["cpu_vs_bare"] = cpu;
    state.counters["dialog_ms"] = MeanMs(rounds, true, &Cost::wall);
    state.counters["bare_ms"] = MeanMs(rounds, false, &Cost::wall);
    state.counters["gui_cpu_dialog_ms"] = MeanMs(rounds, true, &Cost::gui);
    state.counters["gui_cpu_bare_ms"] = MeanMs(rounds, false, &Cost::gui);
    ReportFigure(QStringLiteral("ten-track burn, write dialog vs bare StartWrite"), wall, QStringLiteral("x"),
                 QStringLiteral("<= 1.05"), wall <= 1.05);
    ReportFigure(QStringLiteral("the same in process CPU time"), cpu, QStringLiteral("x"), QStringLiteral("<= 1.05"),
                 cpu <= 1.05);
    state.counters["analysis_dialog_ms"] = MeanMs(rounds, true, &Cost::analysis);
    state.counters["analysis_bare_ms"] = MeanMs(rounds, false, &Cost::analysis);
    if (ffmpegFailed) {
        std::printf("  %-44s measured nothing: the ffmpeg program is missing or failed\n",
                    "analysis beside ffmpeg into one BIN");
        return;
    }
    std::vector<double> ratios;
    for (size_t i = 0; i < rounds.size() && i < ffmpegSeconds.size(); ++i)
        ratios.push_back(rounds[i].first.analysis / ffmpegSeconds[i]);
    const double analysis = Median(std::move(ratios));
    double ffmpegMean = 0;
    for (double s : ffmpegSeconds)
        ffmpegMean += s * 1000 / double(ffmpegSeconds.size());
    state.counters["ffmpeg_one_bin_ms"] = ffmpegMean;
    state.counters["analysis_vs_ffmpeg"] = analysis;
    ReportFigure(QStringLiteral("analysis in the dialog vs ffmpeg into one BIN"), analysis, QStringLiteral("x"),
                 QStringLiteral("<= 1"), analysis <= 1.0);
}
BENCHMARK(BM_BurnThroughTheWriteDialog)->Unit(benchmark::kMillisecond)->Iterations(24);

}
