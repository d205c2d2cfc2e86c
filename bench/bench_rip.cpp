// The ripper's road: a ten-track image drive ripped to WAV through the
// ripper window (its rip command; every file named, probed and tagged, each
// row shown), against bare grabs of the same ten tracks through the grabber
// alone, straight to files. Figures: the rip's time as a ratio to the bare
// grabs (target at most 1.05) and the GUI thread's CPU time as a share of the
// rip's wall time (at most 5 %). Both roads run kRounds times, one after the
// other, and the medians are compared, so that a burst of load on a shared
// machine does not decide the figure.
// The drive reads at 48 times real time, as a fast drive does: a rip is
// timed against the drive it waits for, not against the copy of a file in
// memory (read at full speed, a track of the image takes a few milliseconds,
// and the bare grabs' own GUI thread, which only takes the grabber's events,
// already uses a fifth to a third of the time).
// The outside yardstick: the same BIN under a cue of its own that reads at
// memory speed, ripped whole by the window and by cd-paranoia -B -Z (the
// like of the ripper's Burst mode), the two alternating round by round;
// figure: the window rip's median as a ratio to cd-paranoia's (target at
// most 1.10), and again beside a load of twice the cores (CpuLoad.h; at
// most 1.25). Nothing throttles either, so that no cost hides behind a
// drive's pace. Skipped when cd-paranoia is not installed
// (scripts/install-deps.sh --bench).
// TUNEMILL_BENCH_RIP_SECONDS sets the length of each track (30),
// TUNEMILL_BENCH_RIP_SPEED the drive's speed (48; 0 reads the image as fast as
// it can).

#include "BenchSupport.h"
#include "CpuLoad.h"

#include "platform/cd/AudioCDGrabber2.h"
#include "platform/controls/ImageControl.h"
#include "platform/controls/ReportListView.h"
#include "platform/ui/ScriptedUi.h"
#include "playlist/MemoryPlaylistRows.h"
#include "ripper/RipfrmMain.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QEventLoop>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <chrono>
#include <cmath>
#include <numbers>

namespace {

constexpr int kSector = 2352;
constexpr int kTracks = 10;
constexpr int kRounds = 3;
int TrackSeconds()
{
    const int s = qEnvironmentVariableIntValue("TUNEMILL_BENCH_RIP_SECONDS");
    return s > 0 ? s : 30;
}

int DriveSpeed()
{
    bool given = false;
    const int speed = qEnvironmentVariableIntValue("TUNEMILL_BENCH_RIP_SPEED", &given);
    return given && speed >= 0 ? speed : 48;
}

QString Folder()
{
    static QTemporaryDir dir;
    return dir.path();
}

// Ten audio tracks of two tones in one BIN, written once.
QString ImageCue()
{
    static const QString cue = [] {
        UseProgramFolder(Folder());
        QFile bin(Folder() + "/disc.bin");
        bin.open(QIODevice::WriteOnly);
        const int sectors = TrackSeconds() * 75;
        std::vector<int16_t> chunk(size_t(75) * kSector / 2);
        int64_t frame = 0;
        for (int32_t s = 0; s < kTracks * sectors; s += 75) {
            for (size_t i = 0; i < chunk.size(); i += 2, ++frame) {
                const double t = double(frame) / 44100;
                const auto v = int16_t(9000 * std::sin(2 * std::numbers::pi * 440 * t));
                chunk[i] = v;
                chunk[i + 1] = int16_t(-v);
            }
            bin.write(reinterpret_cast<const char*>(chunk.data()), qint64(chunk.size() * 2));
        }
        bin.close();
        QByteArray text = "FILE \"disc.bin\" BINARY\r\n";
        if (DriveSpeed() > 0)
            text += QString("REM TUNEMILL SPEED %1\r\n").arg(DriveSpeed()).toUtf8();
        for (int t = 0; t < kTracks; ++t) {
            const int start = t * sectors;
            text += QString("  TRACK %1 AUDIO\r\n    INDEX 01 %2:%3:%4\r\n")
                        .arg(t + 1, 2, 10, QChar('0'))
                        .arg(start / 75 / 60, 2, 10, QChar('0'))
                        .arg(start / 75 % 60, 2, 10, QChar('0'))
                        .arg(start % 75, 2, 10, QChar('0'))
                        .toUtf8();
        }
        QFile c(Folder() + "/disc.cue");
        c.open(QIODevice::WriteOnly);
        c.write(text);
        qputenv("TUNEMILL_REAL_DRIVES", "0");
        qputenv("TUNEMILL_CD_DRIVES", (Folder() + "/disc.cue").toUtf8());
        return Folder() + "/disc.cue";
    }();
    return cue;
}

// The image's BIN under a cue without the drive's pace, in a folder of its
// own (an image's BIN is named like its cue).
QString UnthrottledCue()
{
    static const QString cue = [] {
        const QString source = ImageCue();
        const QString folder = Folder() + "/memory";
        QDir().mkpath(folder);
        QFile::link(Folder() + "/disc.bin", folder + "/disc.bin");
        QFile in(source);
        in.open(QIODevice::ReadOnly);
        QByteArray text;
        for (const QByteArray& line : in.readAll().split('\n'))
            if (!line.startsWith("REM TUNEMILL SPEED") && !line.isEmpty())
                text += line + '\n';
        QFile out(folder + "/disc.cue");
        out.open(QIODevice::WriteOnly);
        out.write(text);
        return folder + "/disc.cue";
    }();
    return cue;
}

struct Round {
    double seconds = 0;
    double guiCpu = 0;  // CPU seconds of the GUI thread
};

struct Figures {
    std::vector<Round> bare;
    std::vector<Round> window;
};

Figures& Measured()
{
    static Figures figures;
    return figures;
}

QString FreshOutputFolder()
{
    const QString out = Folder() + "/out";
    QDir(out).removeRecursively();
    QDir().mkpath(out);
    return out;
}

template <typename F>
Round Timed(F run)
{
    const double cpu0 = ThreadCpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    run();
    Round r;
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    r.guiCpu = ThreadCpuSeconds() - cpu0;
    return r;
}

void BareGrabs(AudioCDGrabber2& grabber, const QString& out)
{
    for (int t = 0; t < kTracks; ++t) {
        grabber.SetCurrentSession(0);
        grabber.SetCurrentTrack(int16_t(t));
        QEventLoop loop;
        QObject::connect(&grabber, &AudioCDGrabber2::OperationProgress, &loop, [&](double p) {
            if (p == 100.0)
                loop.quit();
        });
        if (grabber.GrabToFile(QString("%1/bare%2.wav").arg(out).arg(t)) == 0)
            loop.exec();
    }
}

// Ends its loop once the window's rip has ended: the rip button shows again
// when the rip is over (or cancelled), and the end is checked right after.
class RipEndWatch : public QObject {
public:
    RipEndWatch(RipfrmMain& window, QEventLoop& loop) : window_(window), loop_(loop)
    {
        window.ImageCMDButton[0]->installEventFilter(this);
    }
    ~RipEndWatch() override { window_.ImageCMDButton[0]->removeEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            QTimer::singleShot(0, &loop_, [this] {
                if (!window_.Ripping())
                    loop_.quit();
            });
        return false;
    }

private:
    RipfrmMain& window_;
    QEventLoop& loop_;
};

// The rip command of a shown window, waited for as a user would: the event
// loop runs until the window is idle again.
void WindowRip(RipfrmMain& window, const QString& out)
{
    window.txtOutputDirectory->setText(out + "/");
    window.CheckAllAudioTracks();
    QEventLoop loop;
    RipEndWatch watch(window, loop);
    window.ImageCMDButton_Click(0);
    if (window.Ripping())
        loop.exec();
}

// Shows the window, waits for its drives and disc, and sets WAV and the
// album boxes.
void ReadyToRip(RipfrmMain& window)
{
    window.show();
    while (window.flgInitDrives || window.Busy())
        QCoreApplication::processEvents();
    window.ImageOpt_Click(0);  // WAV
    window.txtArtist->setText("The Counters");
    window.txtAlbum->setText("Sectors");
    window.txtGenre->setText("Rock");
}

void Report(benchmark::State& state, const std::vector<Round>& rounds)
{
    std::vector<double> seconds, cpu;
    for (const Round& r : rounds) {
        seconds.push_back(r.seconds);
        cpu.push_back(r.guiCpu / r.seconds);
    }
    state.counters["median_ms"] = 1000 * Median(seconds);
    state.counters["gui_cpu_pct"] = 100 * Median(cpu);
}

void BM_BareGrabs(benchmark::State& state)
{
    ImageCue();
    AudioCDGrabber2 grabber;
    grabber.ScanBuses();
    grabber.ReadDiscInfo();
    for (auto _ : state) {
        BareGrabs(grabber, FreshOutputFolder());  // warm
        Measured().bare.clear();
        for (int i = 0; i < kRounds; ++i) {
            const QString out = FreshOutputFolder();
            Measured().bare.push_back(Timed([&] { BareGrabs(grabber, out); }));
        }
        state.SetIterationTime(Median([] {
            std::vector<double> s;
            for (const Round& r : Measured().bare)
                s.push_back(r.seconds);
            return s;
        }()));
    }
    Report(state, Measured().bare);
}

void BM_WindowRip(benchmark::State& state)
{
    ImageCue();
    ScriptedUi ui;
    MemoryPlaylistRows rows;
    RipfrmMain window(rows, 0, nullptr);
    ReadyToRip(window);
    for (auto _ : state) {
        WindowRip(window, FreshOutputFolder());  // warm
        Measured().window.clear();
        for (int i = 0; i < kRounds; ++i) {
            const QString out = FreshOutputFolder();
            Measured().window.push_back(Timed([&] { WindowRip(window, out); }));
        }
        state.SetIterationTime(Median([] {
            std::vector<double> s;
            for (const Round& r : Measured().window)
                s.push_back(r.seconds);
            return s;
        }()));
    }
    state.counters["rows"] = window.TrackListView->RowCount();
    state.counters["drive_speed"] = DriveSpeed();
    Report(state, Measured().window);
    window.close();

    std::vector<double> bare, rip, cpu;
    for (const Round& r : Measured().bare)
        bare.push_back(r.seconds);
    for (const Round& r : Measured().window) {
        rip.push_back(r.seconds);
        cpu.push_back(r.guiCpu / r.seconds);
    }
    const double ratio = Median(rip) / Median(bare);
    const double cpuShare = 100.0 * Median(cpu);
    ReportFigure("window rip time / bare grabs", ratio, "x", "<= 1.05", ratio <= 1.05);
    ReportFigure("GUI-thread CPU of the window rip", cpuShare, "% of wall time", "<= 5", cpuShare <= 5);
}


// Every track of the disc as cd-paranoia writes them: track01.cdda.wav, ...
bool CdParanoiaRip(const QString& paranoia, const QString& cue, const QString& out)
{
    QProcess run;
    run.setWorkingDirectory(out);
    run.start(paranoia, {"-q", "-B", "-Z", "-d", cue});
    return run.waitForFinished(600000) && run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0;
}

// The window rip's median over cd-paranoia's, the two alternating round by
// round on the unthrottled image; negative when it could not be measured.
double RatioToCdParanoia(benchmark::State& state)
{
    const QString paranoia = QStandardPaths::findExecutable("cd-paranoia");
    if (paranoia.isEmpty()) {
        state.SkipWithError("cd-paranoia is not installed (scripts/install-deps.sh --bench)");
        return -1;
    }
    const QString cue = UnthrottledCue();
    const QByteArray throttled = qgetenv("TUNEMILL_CD_DRIVES");
    qputenv("TUNEMILL_CD_DRIVES", cue.toUtf8());
    std::vector<double> ours, theirs;
    {
        ScriptedUi ui;
        MemoryPlaylistRows rows;
        RipfrmMain window(rows, 0, nullptr);
        ReadyToRip(window);
        for (auto _ : state) {
            WindowRip(window, FreshOutputFolder());  // warm
            CdParanoiaRip(paranoia, cue, FreshOutputFolder());
            for (int i = 0; i < 2 * kRounds + 1; ++i) {
                const QString out = FreshOutputFolder();
                bool ran = true;
                const Round them = Timed([&] { ran = CdParanoiaRip(paranoia, cue, out); });
                if (!ran) {
                    state.SkipWithError("cd-paranoia did not read the image");
                    break;
                }
                theirs.push_back(them.seconds);
                const QString mine = FreshOutputFolder();
                ours.push_back(Timed([&] { WindowRip(window, mine); }).seconds);
            }
            state.SetIterationTime(Median(ours));
        }
        window.close();
    }
    qputenv("TUNEMILL_CD_DRIVES", throttled);
    if (ours.empty() || theirs.empty())
        return -1;
    state.counters["rip_median_ms"] = 1000 * Median(ours);
    state.counters["cd_paranoia_median_ms"] = 1000 * Median(theirs);
    return Median(ours) / Median(theirs);
}

double quietRatioToCdParanoia = -1;

void BM_WindowRipBesideCdParanoia(benchmark::State& state)
{
    const double ratio = RatioToCdParanoia(state);
    if (ratio < 0)
        return;
    quietRatioToCdParanoia = ratio;
    ReportFigure("window rip time / cd-paranoia -B -Z (memory speed)", ratio, "x", "<= 1.10", ratio <= 1.10);
}

// The same race beside a load of twice the cores, which falls on both alike.
void BM_WindowRipBesideCdParanoiaAndLoad(benchmark::State& state)
{
    const CpuLoad load;
    const double ratio = RatioToCdParanoia(state);
    load.report();
    if (ratio < 0)
        return;
    ReportBesideLoad("window rip time / cd-paranoia -B -Z", ratio, quietRatioToCdParanoia, "x", "<= 1.25",
                     ratio <= 1.25);
}

}

BENCHMARK(BM_BareGrabs)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_WindowRip)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_WindowRipBesideCdParanoia)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_WindowRipBesideCdParanoiaAndLoad)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
