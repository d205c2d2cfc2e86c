// The burner window's rebuild of its track list: 99 MP3 tracks (a 30-second
// stereo MP3 at 128 kbps, copied 99 times) taken from the playlist, listed
// again by RefreshTrackList (rows, size texts, the writer's layout, the disc
// and space status), against a bare loop of the same file checks and AddTrack
// calls on the writer; "vs_bare" is our time over the loop's (aim: at most 1.5).

#include "BenchSupport.h"
#include "burner/CDWriterMain.h"
#include "common/records/Paths.h"
#include "platform/controls/ReportListView.h"
#include "platform/audio/AudioFile2.h"
#include "platform/cd/AudioCDWriter2.h"
#include "platform/cd/write/BurnAnalysis.h"
#include "platform/ui/ScriptedUi.h"
#include "playlist/MemoryPlaylistRows.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <cmath>
#include <numbers>

namespace {

// Times the burner window's rebuild of its track list against a bare loop that does the same file
// checks and AddTrack calls on its writer. Rows writes one 30-second MP3 once, copies it 98 times
// and lists all 99 as playlist entries. The benchmark sets two environment variables, opens the
// window on those rows and checks that it listed every track. Each of the five iterations then
// times RefreshTrackList and the bare loop in turn, and the summed times give the ratio.
constexpr int kRate = 44100;
constexpr int kSeconds = 30;
constexpr int kTracks = 99;

QTemporaryDir& Folder()
{
    static QTemporaryDir dir;
    return dir;
}

MemoryPlaylistRows& Rows()
{
    static MemoryPlaylistRows rows;
    // Rows are built only on the first call; later calls return them as they are, so the MP3 is
    // encoded once per process.
    if (rows.rowCount() > 0)
        return rows;
    const QString first = Folder().filePath("track00.mp3");
    AudioFile2 out;
    out.SetFormatMP3(kRate, 128, 2);
    out.CreateFile(first);
    AudioBlock block;
    // One second of interleaved stereo: 44100 frames times 2 channels gives 88200 samples per
    // block.
    block.samples.resize(kRate * 2);
    for (int second = 0; second < kSeconds; ++second) {
        for (int i = 0; i < kRate; ++i) {
            const double t = double(second * kRate + i) / kRate;
            // The tone rises one hertz per second, from 440 Hz in second 0 to 469 Hz in second 29;
            // the right channel is the left one inverted.
            const auto v = int16_t(8000 * std::sin(2 * std::numbers::pi * (440 + second) * t));
            block.samples[2 * i] = v;
            block.samples[2 * i + 1] = int16_t(-v);
        }
        out.WriteArray(block);
    }
    out.CloseFile();
    for (int i = 0; i < kTracks; ++i) {
        const QString name = QString::asprintf("track%02d.mp3", i);
        // Index 0 is the file just written, so only tracks 1 to 98 are copies of it.
        if (i > 0)
            QFile::copy(first, Folder().filePath(name));
        PlaylistEntry entry;
        entry.title = QStringLiteral("Track %1").arg(i + 1);
        entry.folder = Folder().path() + QLatin1Char('/');
        entry.fileName = name;
        rows.rows.append(entry);
    }
    return rows;
}

double Seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

void BM_RefreshTrackList(benchmark::State& state)
{
    const QString recorder = Folder().filePath("recorder");
    QDir().mkpath(recorder);
    // Both variables are set before CDWriterMain is constructed below.
    qputenv("TUNEMILL_BURN_DIR", recorder.toLocal8Bit());
    qputenv("TUNEMILL_REAL_DRIVES", "0");
    ScriptedUi ui;
    CDWriterMain window(Rows(), 4, nullptr);
    window.show();
    // The window lists the tracks when it opens, so any count other than 99 marks the run as
    // failed before timing starts.
    if (window.ListView1->RowCount() != kTracks)
        state.SkipWithError("the tracks were not listed");
    double ours = 0;
    double bare = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        window.RefreshTrackList();
        ours += Seconds(start);

        start = std::chrono::steady_clock::now();
        AudioCDWriter2& writer = *window.AudioCDWriter1;
        // This is the writer RefreshTrackList just filled; clearing it makes the bare loop start
        // from an empty layout too.
        writer.ClearTracks();
        for (int i = 0; i < window.TrackCount; ++i) {
            const QString& path = window.TrackPaths[i];
            // A missing readable length counts as 0 and drops the track, just like a zero PCM
            // size.
            if (IsAudioFile(path) && ReadableLength(path).value_or(0) > 0 && TrackPcmBytes(path) > 0)
                writer.AddTrack(path);
        }
        benchmark::DoNotOptimize(writer.EstimatedSize());
        bare += Seconds(start);
    }
    // For example, 300 ms of refreshes against 250 ms of bare loops gives 1.2, within the 1.5 aim.
    state.counters["vs_bare"] = ours / bare;
    ReportFigure(QStringLiteral("RefreshTrackList over 99 tracks vs bare loop"), ours / bare, QStringLiteral("x"),
                 QStringLiteral("<= 1.5"), ours / bare <= 1.5);
}
BENCHMARK(BM_RefreshTrackList)->Unit(benchmark::kMillisecond)->Iterations(5);

}
