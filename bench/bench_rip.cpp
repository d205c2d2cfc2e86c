// The ripper's road: a ten-track image drive ripped to WAV by the rip job,
// with each file named, probed and tagged as the window does, against bare
// grabs of the same ten tracks through the grabber alone. Figures: the
// rip's time as a ratio to the bare grabs (target at most 1.05) and the GUI
// thread's CPU time as a share of the rip's wall time (at most 5 %).
// TUNEMILL_BENCH_RIP_SECONDS sets the length of each track (30).

#include "BenchSupport.h"

#include "platform/audio/AudioInformation2.h"
#include "platform/cd/AudioCDGrabber2.h"
#include "ripper/RipJob.h"
#include "ripper/RipTags.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <cmath>
#include <ctime>
#include <numbers>

namespace {

constexpr int kSector = 2352;
constexpr int kTracks = 10;

int TrackSeconds()
{
    const int s = qEnvironmentVariableIntValue("TUNEMILL_BENCH_RIP_SECONDS");
    return s > 0 ? s : 30;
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

double ThreadCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

struct Figures {
    double bareSeconds = 0;
    double ripSeconds = 0;
    double ripGuiCpu = 0;
};

Figures& Measured()
{
    static Figures figures;
    return figures;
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

void Rip(AudioCDGrabber2& grabber, const QString& out)
{
    std::vector<RipRow> rows;
    for (int t = 0; t < kTracks; ++t)
        rows.push_back({uint16_t(t), QString("Track %1").arg(t + 1), true});
    RipJob job(grabber, rows, {out, 1, true}, nullptr);
    AudioInformation2 tags;
    QObject::connect(&grabber, &AudioCDGrabber2::OperationProgress, &job, &RipJob::OperationProgress);
    QObject::connect(&grabber, &AudioCDGrabber2::GrabRetry, &job, &RipJob::GrabRetry);
    QObject::connect(&grabber, &AudioCDGrabber2::GrabError, &job, &RipJob::GrabError);
    QObject::connect(&job, &RipJob::trackGrabbed, [&](int, const QString& name, const QString& file) {
        WriteRipTags(tags, {name, "Artist", "Album", "Rock", job.CurGrab()}, file);
    });
    QEventLoop loop;
    QObject::connect(&job, &Job::finished, &loop, &QEventLoop::quit);
    job.start();
    loop.exec();
}

template <typename F>
void Road(benchmark::State& state, double Figures::*seconds, F run)
{
    ImageCue();
    AudioCDGrabber2 grabber;
    grabber.ScanBuses();
    grabber.ReadDiscInfo();
    for (auto _ : state) {
        const QString out = Folder() + "/out";
        QDir(out).removeRecursively();
        QDir().mkpath(out);
        const double cpu0 = ThreadCpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        run(grabber, out);
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(s);
        Measured().*seconds = s;
        if (seconds == &Figures::ripSeconds)
            Measured().ripGuiCpu = ThreadCpuSeconds() - cpu0;
    }
}

void BM_BareGrabs(benchmark::State& state)
{
    Road(state, &Figures::bareSeconds, BareGrabs);
}

void BM_RipJob(benchmark::State& state)
{
    Road(state, &Figures::ripSeconds, Rip);
    const Figures& f = Measured();
    const double ratio = f.ripSeconds / f.bareSeconds;
    const double cpuShare = 100.0 * f.ripGuiCpu / f.ripSeconds;
    state.counters["time_ratio"] = ratio;
    state.counters["gui_cpu_pct"] = cpuShare;
    ReportFigure("rip time / bare grabs", ratio, "x", "<= 1.05", ratio <= 1.05);
    ReportFigure("GUI-thread CPU of the rip", cpuShare, "% of wall time", "<= 5", cpuShare <= 5);
}

}

BENCHMARK(BM_BareGrabs)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_RipJob)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
