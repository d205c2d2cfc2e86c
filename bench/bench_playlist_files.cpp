// Loading and saving a playlist of 10,000 rows, as .kvp and as M3U.
// Targets: .kvp load within 0.2 s, save within 0.1 s; M3U load within 0.4 s.
// The rows are a plain list here; the list view adds its own cost on top.

#include "playlist/MemoryPlaylistRows.h"
#include "playlist/OpenSavePlayList.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

constexpr int RowCount = 10000;

// A program folder with 10,000 small audio files and the rows naming them.
struct Library {
    QTemporaryDir folder;
    PlaylistEntries rows;

    Library()
    {
        qputenv("TUNEMILL_HOME", folder.path().toUtf8());
        const QString music = folder.path() + "/music/";
        QDir().mkpath(music);
        for (int i = 0; i < RowCount; ++i) {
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
};

Library& library()
{
    static Library shared;
    return shared;
}

void saveRows(benchmark::State& state, const char* name)
{
    MemoryPlaylistRows rows(library().rows);
    for (auto _ : state)
        benchmark::DoNotOptimize(OpenSavePlaylistFile(rows, library().file(name), "SAVE", false));
}

void loadRows(benchmark::State& state, const char* name)
{
    MemoryPlaylistRows source(library().rows);
    OpenSavePlaylistFile(source, library().file(name), "SAVE", false);
    for (auto _ : state) {
        MemoryPlaylistRows rows;
        OpenSavePlaylistFile(rows, library().file(name), "OPEN", true);
        if (rows.rowCount() != RowCount)
            state.SkipWithError("not every row was read");
    }
}

void BM_SaveKvp(benchmark::State& state) { saveRows(state, "list.kvp"); }
void BM_LoadKvp(benchmark::State& state) { loadRows(state, "list.kvp"); }
void BM_SaveM3u(benchmark::State& state) { saveRows(state, "list.m3u"); }
// Reading an M3U also checks every file and saves the default playlist.
void BM_LoadM3u(benchmark::State& state) { loadRows(state, "list.m3u"); }

}

BENCHMARK(BM_SaveKvp)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadKvp)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveM3u)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadM3u)->Unit(benchmark::kMillisecond);
