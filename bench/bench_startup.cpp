// The main window's start-up.
// Target: cold start to the window shown with a 1,000-row Default.kvp and an
// associateupdate.src that asks for no check within 0.3 s.

#include "app/frmMain.h"
#include "common/AppGlobals.h"
#include "common/UpdateSettings.h"
#include "playlist/PlaylistFiles.h"

#include <benchmark/benchmark.h>

#include <sndfile.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace {

constexpr int FileCount = 1000;

// A program folder with 1,000 short WAV files, the Default.kvp naming them
// and a live-update record that asks for no check.
struct ProgramFolder {
    QTemporaryDir folder;
    QString music;
    PlaylistEntries rows;

    ProgramFolder()
    {
        qputenv("TUNEMILL_HOME", folder.path().toUtf8());
        qputenv("XDG_RUNTIME_DIR", folder.path().toUtf8());  // the single-instance lock
        qputenv("TUNEMILL_AUDIO", "null");
        music = folder.path() + "/music/";
        QDir().mkpath(music);
        const std::vector<short> samples(4000, 1000);  // half a second at 8,000 Hz
        for (int i = 0; i < FileCount; ++i) {
            const QString name = QStringLiteral("tone%1.wav").arg(i, 4, 10, QLatin1Char('0'));
            SF_INFO info{};
            info.samplerate = 8000;
            info.channels = 1;
            info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
            SNDFILE* file = sf_open((music + name).toLocal8Bit().constData(), SFM_WRITE, &info);
            sf_write_short(file, samples.data(), sf_count_t(samples.size()));
            sf_close(file);
            PlaylistEntry e;
            e.title = QStringLiteral("Tone number %1").arg(i);
            e.duration = "0:00";
            e.type = "wav";
            e.size = "0.0m";
            e.folder = music;
            e.fileName = name;
            e.format = "PCM, 8,000 Hz, 16 Bit, Mono";
            rows.append(e);
        }
        UpdateSettings noCheck;
        noCheck.Shown = 1;
        WriteUpdateSettings(noCheck);
    }

    void writeDefaultPlaylist(const PlaylistEntries& entries) const
    {
        WritePlaylistFile(AppFile(QStringLiteral("Default.kvp")), PlaylistKind::Kvp, entries);
    }
};

ProgramFolder& programFolder()
{
    static ProgramFolder shared;
    return shared;
}

void BM_ColdStartToWindowShown(benchmark::State& state)
{
    ProgramFolder& home = programFolder();
    home.writeDefaultPlaylist(home.rows);
    for (auto _ : state) {
        auto form = std::make_unique<frmMain>();
        if (!form->Form_Load())
            state.SkipWithError("the start-up ended the program");
        QApplication::processEvents();
        state.PauseTiming();
        if (form->ListViewPlaylist->RowCount() != FileCount)
            state.SkipWithError("the default playlist was not read whole");
        form.reset();  // the shut-down writes the same rows back
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ColdStartToWindowShown)->Unit(benchmark::kMillisecond)->Iterations(10);

}
