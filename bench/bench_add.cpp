// Adding files as a user does: the Add button of the shown main window, a
// folder of tagged MP3 files, all of them chosen in the dialog, until the rows
// are in and the window has repainted.
// Target: 1,000 files within 1 s, and 10,000 in about ten times that.

#include "BenchSupport.h"
#include "app/frmMain.h"
#include "common/AppGlobals.h"
#include "common/UpdateSettings.h"
#include "platform/audio/AudioFile2.h"
#include "platform/audio/AudioInformation2.h"
#include "platform/ui/ScriptedUi.h"
#include "playlist/PlaylistFiles.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <memory>
#include <numbers>

namespace {

constexpr int MostFiles = 10000;
constexpr double TargetSecondsPerThousand = 1.0;

// A program folder, and a music folder of MostFiles copies of one tagged
// two-second MP3 under different names.
struct MusicFolder {
    QTemporaryDir folder;
    QString music;
    QStringList names;

    MusicFolder()
    {
        UseProgramFolder(folder.path());
        qputenv("TUNEMILL_AUDIO", "null");
        UpdateSettings noCheck;
        noCheck.Shown = 1;
        WriteUpdateSettings(noCheck);
        // Kept between runs: making the copies takes longer than the adds.
        music = QDir::tempPath() + "/tunemill_bench_add_music/";
        for (int i = 0; i < MostFiles; ++i)
            names << QStringLiteral("%1.mp3").arg(i, 5, 10, QLatin1Char('0'));
        if (QFile::exists(music + names.last()))
            return;
        QDir().mkpath(music);
        const QString master = folder.path() + "/master.mp3";
        writeTone(master);
        AudioInformation2 tags;
        tags.LoadFromFile(master);
        tags.SetArtist(QStringLiteral("Some Artist"));
        tags.SetTitle(QStringLiteral("A Song of Usual Length"));
        tags.SaveToFile(master);
        for (const QString& name : names)
            QFile::copy(master, music + name);
    }

    static void writeTone(const QString& path)
    {
        constexpr int rate = 44100;
        AudioFile2 writer;
        writer.SetFormatMP3(rate, 128, 2);
        writer.CreateFile(path);
        writer.SetInputFormat(rate, 2);
        for (int second = 0; second < 2; ++second) {
            AudioBlock block;
            block.samples.resize(size_t(rate) * 2);
            for (int i = 0; i < rate; ++i) {
                const auto v = int16_t(8000 * std::sin(2 * std::numbers::pi * 440 * (second * rate + i) / rate));
                block.samples[size_t(i) * 2] = v;
                block.samples[size_t(i) * 2 + 1] = v;
            }
            writer.WriteArray(block);
        }
        writer.CloseFile();
    }
};

MusicFolder& musicFolder()
{
    static MusicFolder shared;
    return shared;
}

void BM_AddFilesThroughTheAddButton(benchmark::State& state)
{
    MusicFolder& home = musicFolder();
    const int count = static_cast<int>(state.range(0));
    const QStringList chosen = home.names.mid(0, count);
    for (auto _ : state) {
        state.PauseTiming();
        WritePlaylistFile(AppFile(QStringLiteral("Default.kvp")), PlaylistKind::Kvp, {});
        auto form = std::make_unique<frmMain>();
        form->Form_Load();
        form->show();
        QApplication::processEvents();
        ScriptedUi ui;
        ui.queueFiles(home.music.chopped(1), chosen);
        const double before = ProcessStatusMegabytes("VmRSS");
        state.ResumeTiming();
        form->ImageListCmd_Click(0);
        QApplication::processEvents();
        state.PauseTiming();
        const int added = form->ListViewPlaylist->RowCount();
        state.counters["rows_MB"] = ProcessStatusMegabytes("VmRSS") - before;
        form.reset();
        if (added != count) {
            state.SkipWithError(QStringLiteral("%1 of %2 files were added").arg(added).arg(count).toUtf8().constData());
            break;
        }
        state.ResumeTiming();
    }
    state.counters["target_s"] = TargetSecondsPerThousand * count / 1000;
    state.counters["peak_MB"] = ProcessStatusMegabytes("VmHWM");
}
BENCHMARK(BM_AddFilesThroughTheAddButton)->Arg(1000)->Arg(MostFiles)->Unit(benchmark::kMillisecond)->Iterations(1);

}
