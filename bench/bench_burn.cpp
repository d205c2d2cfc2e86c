// Burning costs, on a 74-minute layout of MP3s (one 222-second stereo MP3 at
// 128 kbps, listed 20 times) burned to an image recorder:
// - Analysis: decoding every track into the temporary CUE/BIN (AudioFile2,
//   PcmConverter, padding, the BIN written) against the bare decode of the
//   same files through AudioFile2 alone; "vs_decode" is our time over the
//   bare decode's (aim: within 1.1). "vs_decode_and_write" sets it against
//   the bare decode writing its blocks to a file, the floor of any analysis;
//   "write_share" is the part of that floor the file write takes.
// - Write: the image recorder writing the analysed BIN to its disc (.part
//   files, cue, state, renames) against a plain copy of that BIN;
//   "vs_copy" is our time over the copy's (aim: at most 1.2).

#include "platform/audio/AudioFile2.h"
#include "platform/cd/virtual/ImageRecorder.h"
#include "platform/cd/write/BurnAnalysis.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <cmath>
#include <numbers>

namespace {

constexpr int kRate = 44100;
constexpr int kTrackSeconds = 222;
constexpr int kTracks = 20;  // 74 minutes

QTemporaryDir& Folder()
{
    static QTemporaryDir dir;
    return dir;
}

QStringList Layout()
{
    static QStringList paths;
    if (!paths.isEmpty())
        return paths;
    const QString mp3 = Folder().filePath("track.mp3");
    AudioFile2 out;
    out.SetFormatMP3(kRate, 128, 2);
    out.CreateFile(mp3);
    AudioBlock block;
    constexpr int Frames = kRate;
    block.samples.resize(Frames * 2);
    for (int second = 0; second < kTrackSeconds; ++second) {
        for (int i = 0; i < Frames; ++i) {
            const double t = double(second * Frames + i) / kRate;
            const auto v = int16_t(8000 * std::sin(2 * std::numbers::pi * (440 + second) * t));
            block.samples[2 * i] = v;
            block.samples[2 * i + 1] = int16_t(-v);
        }
        out.WriteArray(block);
    }
    out.CloseFile();
    for (int i = 0; i < kTracks; ++i)
        paths << mp3;
    return paths;
}

double Seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// A read and write loop, as any copy program does (no cloning of extents,
// which would copy nothing).
void PlainCopy(const QString& from, const QString& to)
{
    QFile in(from);
    QFile out(to);
    in.open(QIODevice::ReadOnly);
    out.open(QIODevice::WriteOnly);
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    for (qint64 n; (n = in.read(buffer.data(), buffer.size())) > 0;)
        out.write(buffer.constData(), n);
    out.flush();
}

struct NoMonitor : RecorderMonitor {
    bool cancelled() const override { return false; }
    void report(CdWriteOperation, CdWriteStage, int, int32_t, int32_t, int) override {}
};

void BM_Analysis(benchmark::State& state)
{
    const QStringList paths = Layout();
    // Measured when the tracks were added to the layout, before the write.
    std::vector<int64_t> sizes;
    for (const QString& path : paths)
        sizes.push_back(TrackPcmBytes(path));
    double ours = 0;
    double bare = 0;
    double bareWrite = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        BurnAnalysis analysis = AnalyseTracks(paths, sizes, 1, Folder().path(), [](int) {}, [] { return false; });
        benchmark::DoNotOptimize(analysis.image.tracks.size());
        ours += Seconds(start);
        if (analysis.result.code != 0)
            state.SkipWithError("the analysis failed");
        analysis.folder.reset();

        start = std::chrono::steady_clock::now();
        for (const QString& path : paths) {
            AudioFile2 in;
            in.OpenFile(path);
            for (AudioBlock b = in.ReadArray(kRate / 4); !b.empty(); b = in.ReadArray(kRate / 4))
                benchmark::DoNotOptimize(b.samples.data());
        }
        bare += Seconds(start);

        // The floor of any analysis: the bare decode writing what it reads.
        start = std::chrono::steady_clock::now();
        {
            QFile out(Folder().filePath("bare.bin"));
            out.open(QIODevice::WriteOnly);
            for (const QString& path : paths) {
                AudioFile2 in;
                in.OpenFile(path);
                for (AudioBlock b = in.ReadArray(kRate / 4); !b.empty(); b = in.ReadArray(kRate / 4))
                    out.write(reinterpret_cast<const char*>(b.samples.data()), qint64(b.samples.size() * 2));
            }
        }
        bareWrite += Seconds(start);
        QFile::remove(Folder().filePath("bare.bin"));
    }
    state.counters["vs_decode"] = ours / bare;
    state.counters["vs_decode_and_write"] = ours / bareWrite;
    state.counters["write_share"] = (bareWrite - bare) / bareWrite;
}
BENCHMARK(BM_Analysis)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_WriteToImage(benchmark::State& state)
{
    BurnAnalysis analysis = AnalyseTracks(Layout(), {}, 1, Folder().path(), [](int) {}, [] { return false; });
    const QString disc = Folder().filePath("recorder");
    QDir().mkpath(disc);
    const QString copy = Folder().filePath("copy.bin");
    double ours = 0;
    double plain = 0;
    for (auto _ : state) {
        for (const char* name : {"disc.cue", "disc.bin", "disc.state"})
            QFile::remove(QDir(disc).filePath(name));
        ImageRecorder recorder(disc);
        NoMonitor monitor;
        auto start = std::chrono::steady_clock::now();
        const RecorderResult result = recorder.write(analysis.image, WriteSettings{1, 0, 48, false, true}, monitor);
        ours += Seconds(start);
        if (result.code != 0)
            state.SkipWithError("the write failed");

        QFile::remove(copy);
        start = std::chrono::steady_clock::now();
        PlainCopy(analysis.image.binPath, copy);
        plain += Seconds(start);
    }
    state.counters["vs_copy"] = ours / plain;
}
BENCHMARK(BM_WriteToImage)->Unit(benchmark::kMillisecond)->Iterations(3);

}
