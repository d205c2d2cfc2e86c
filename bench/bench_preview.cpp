// The ripper's track preview playing a track of an image drive on the null
// device, against the bare player fed the same PCM from memory: CPU seconds
// per second played, both on the null device's clock driven by hand (as fast
// as the machine goes, so the figure is the work alone, not the waiting).
// Target: the preview costs at most 1.2 times the bare player.
// TUNEMILL_BENCH_PREVIEW_SECONDS sets the track's length (default 120).

#include "BenchSupport.h"

#include "platform/audio/AudioBlock.h"
#include "platform/cd/AudioCDGrabber2.h"
#include "platform/devices/AudioPlayer2.h"
#include "platform/devices/NullAudioClock.h"
#include "playlist/MemoryPlaylistRows.h"
#include "ripper/RipfrmMain.h"
#include "ripper/RipfrmPlayTrack.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <numbers>

namespace {

constexpr int kSector = 2352;
constexpr int kFramesPerSector = kSector / 4;
constexpr int kBlockSectors = 26;  // the preview's block
constexpr double kTarget = 1.2;

int Seconds()
{
    const int s = qEnvironmentVariableIntValue("TUNEMILL_BENCH_PREVIEW_SECONDS");
    return s > 0 ? s : 120;
}

int32_t Sectors()
{
    return Seconds() * 75;
}

QString Folder()
{
    static QTemporaryDir dir;
    return dir.path();
}

// Two tones, the same PCM for both roads.
const std::vector<int16_t>& Pcm()
{
    static const std::vector<int16_t> pcm = [] {
        std::vector<int16_t> samples(size_t(Sectors()) * kFramesPerSector * 2);
        for (size_t f = 0; f < samples.size() / 2; ++f) {
            const double t = double(f) / 44100;
            const auto v = int16_t(9000 * std::sin(2 * std::numbers::pi * 440 * t)
                                   + 2000 * std::sin(2 * std::numbers::pi * 3100 * t));
            samples[f * 2] = v;
            samples[f * 2 + 1] = int16_t(-v);
        }
        return samples;
    }();
    return pcm;
}

QString ImageCue()
{
    static const QString cue = [] {
        QFile bin(Folder() + "/disc.bin");
        bin.open(QIODevice::WriteOnly);
        bin.write(reinterpret_cast<const char*>(Pcm().data()), qint64(Pcm().size() * 2));
        bin.close();
        const QString path = Folder() + "/disc.cue";
        QFile c(path);
        c.open(QIODevice::WriteOnly);
        c.write("FILE \"disc.bin\" BINARY\r\n  TRACK 01 AUDIO\r\n    INDEX 01 00:00:00\r\n");
        return path;
    }();
    return cue;
}

// Moves the null device's clock on in 5 ms steps, delivering the events,
// until done() or the track's length and a second have passed.
template <typename Done>
void Play(Done done)
{
    const int limitMs = (Seconds() + 1) * 1000;
    for (int t = 0; t < limitMs && !done(); t += 5) {
        NullAudioClock::Advance(5);
        QCoreApplication::processEvents();
    }
}

double PreviewCpu = 0;
double BareCpu = 0;

void BM_PreviewFromImage(benchmark::State& state)
{
    UseProgramFolder(Folder());
    qputenv("TUNEMILL_AUDIO", "null");
    qputenv("TUNEMILL_REAL_DRIVES", "0");
    qputenv("TUNEMILL_CD_DRIVES", ImageCue().toUtf8());
    NullAudioClock::SetManual(true);
    MemoryPlaylistRows rows;
    RipfrmMain window(rows, 0, nullptr);
    window.show();
    while (window.flgInitDrives != 0)
        QCoreApplication::processEvents();
    for (auto _ : state) {
        const double cpu = ProcessCpuSeconds();
        RipfrmPlayTrack preview(&window);
        window.PlayTrack = &preview;
        Play([&] { return !preview.flgPlaying; });
        PreviewCpu = (ProcessCpuSeconds() - cpu) / Seconds();
        preview.ImageCMD_Click();
    }
    NullAudioClock::SetManual(false);
    state.counters["cpu_s_per_s_played"] = PreviewCpu;
}
BENCHMARK(BM_PreviewFromImage)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BM_PlayerFromMemory(benchmark::State& state)
{
    qputenv("TUNEMILL_AUDIO", "null");
    NullAudioClock::SetManual(true);
    const std::vector<int16_t>& pcm = Pcm();
    for (auto _ : state) {
        const double cpu = ProcessCpuSeconds();
        AudioPlayer2 player;
        size_t at = 0;
        bool ended = false;
        const auto feed = [&] {
            if (at >= pcm.size())
                return;
            AudioBlock block;
            const size_t n = std::min(pcm.size() - at, size_t(kBlockSectors) * kFramesPerSector * 2);
            block.samples.assign(pcm.begin() + qsizetype(at), pcm.begin() + qsizetype(at + n));
            at += n;
            player.LoadArray(block);
        };
        QObject::connect(&player, &AudioPlayer2::RequestOnLoadArray, feed);
        QObject::connect(&player, &AudioPlayer2::EndArrayPlay, feed);
        QObject::connect(&player, &AudioPlayer2::EndPlay, [&] { ended = true; });
        player.Play();
        Play([&] { return ended; });
        BareCpu = (ProcessCpuSeconds() - cpu) / Seconds();
    }
    NullAudioClock::SetManual(false);
    state.counters["cpu_s_per_s_played"] = BareCpu;
    const double ratio = BareCpu > 0 ? PreviewCpu / BareCpu : 0;
    ReportFigure(QStringLiteral("preview from an image vs player from memory, CPU per second played"), ratio,
                 QStringLiteral("x"), QStringLiteral("<= %1").arg(kTarget), ratio <= kTarget);
}
BENCHMARK(BM_PlayerFromMemory)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}
