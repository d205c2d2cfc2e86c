// Loading and saving a playlist of 10,000 rows, as .kvp and as M3U, and the
// M3U load of 30,000 rows beside that of 10,000.
// Targets: .kvp load within 0.2 s, save within 0.1 s; M3U load within 0.4 s;
// from 10,000 to 30,000 rows the M3U load grows at most 3.6 times (3 would be
// linear in the rows).
// The rows are a plain list here; the list view adds its own cost on top.

#include "BenchSupport.h"
#include "playlist/MemoryPlaylistRows.h"
#include "playlist/OpenSavePlayList.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <map>

namespace {

constexpr int RowCount = 10000;
constexpr int MostRows = 30000;
constexpr double GrowthTarget = 3.6;

// A program folder with 30,000 small audio files and the rows naming them.
struct Library {
    QTemporaryDir folder;
    PlaylistEntries rows;

    Library()
    {
        qputenv("TUNEMILL_HOME", folder.path().toUtf8());
        const QString music = folder.path() + "/music/";
        QDir().mkpath(music);
        for (int i = 0; i < MostRows; ++i) {
            PlaylistEntry e;
            e.title = QStringLiteral("Artist %1 - Song title number %1").arg(i);
            e.duration = QStringLiteral("3:%1").arg(i % 60, 2, 10, QLatin1Char('0'));
            e.type = "mp3";
            e.size = "3.7m";
            e.folder = music;
            e.fileName = QStringLiteral("song%1.mp3").arg(i);
            e.format = "MPEG 1 Layer 3, 44,100 Hz, 128 kbps, Stereo";
            QFile file(e.path());
            if (file.open(QIODevice::WriteOnly))
                file.write("x");
            rows.append(e);
        }
    }

    QString file(const char* name) const { return folder.path() + "/" + name; }
    PlaylistEntries first(int count) const { return rows.mid(0, count); }
};

Library& library()
{
    static Library shared;
    return shared;
}

void saveRows(benchmark::State& state, const char* name)
{
    MemoryPlaylistRows rows(library().first(RowCount));
    for (auto _ : state)
        benchmark::DoNotOptimize(OpenSavePlaylistFile(rows, library().file(name), "SAVE", false));
}

// The mean seconds of a load by file name and row count, for the growth.
std::map<std::pair<QString, int>, double> loadSeconds;

void loadRows(benchmark::State& state, const char* name, int count = RowCount)
{
    MemoryPlaylistRows source(library().first(count));
    OpenSavePlaylistFile(source, library().file(name), "SAVE", false);
    QElapsedTimer clock;
    clock.start();
    for (auto _ : state) {
        MemoryPlaylistRows rows;
        OpenSavePlaylistFile(rows, library().file(name), "OPEN", true);
        if (rows.rowCount() != count)
            state.SkipWithError("not every row was read");
    }
    const double seconds = clock.nsecsElapsed() / 1e9 / std::max<double>(1, double(state.iterations()));
    loadSeconds[{name, count}] = seconds;
    const auto fewer = loadSeconds.find({name, RowCount});
    if (count == MostRows && fewer != loadSeconds.end()) {
        const double growth = seconds / fewer->second;
        ReportFigure(QStringLiteral("%1 load, growth from %2 rows to %3").arg(name).arg(RowCount).arg(MostRows),
                     growth, "x", QStringLiteral("<= %1 (linear %2)").arg(GrowthTarget).arg(MostRows / RowCount),
                     growth <= GrowthTarget);
    }
}

void BM_SaveKvp(benchmark::State& state) { saveRows(state, "list.kvp"); }
void BM_LoadKvp(benchmark::State& state) { loadRows(state, "list.kvp"); }
void BM_SaveM3u(benchmark::State& state) { saveRows(state, "list.m3u"); }
// Reading an M3U also checks every file and saves the default playlist.
void BM_LoadM3u(benchmark::State& state) { loadRows(state, "list.m3u", static_cast<int>(state.range(0))); }

}

BENCHMARK(BM_SaveKvp)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadKvp)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveM3u)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadM3u)->Arg(RowCount)->Arg(MostRows)->Unit(benchmark::kMillisecond)->Iterations(5);
