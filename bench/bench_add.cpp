// Adding files as a user does: the Add button of the shown main window, a
// folder of a user's kind of music (MP3 at 128 kbps, Ogg Vorbis and 16-bit
// WAV, three minutes each, tagged), all of them chosen in the dialog, until
// the rows are in and the window has repainted; meanwhile the window's
// longest pause while the probes run, the longest gap between the turns of
// its event loop, and apart from it the one turn in which the rows go in
// (with the sums and the sort; the default playlist is saved on a worker
// before the add counts as done).
// Targets: 1,000 files within 0.4 s on eight cores (1 s on two, in between
// in proportion); 30,000 files within 33 times the 1,000 and at most 3.6
// times the 10,000; no pause over 50 ms
// while the probes run; beside a load of twice the cores (CpuLoad.h), 1,000
// files within 0.6 s.
//
// The folder is kept between runs in the temporary folder (its making takes
// far longer than the adds). Its files are hard links to twelve masters, four
// of each kind, so that 30,000 files take no more disc than twelve; the
// probes read each under its own name as they would read separate files.

#include "BenchSupport.h"
#include "CpuLoad.h"
#include "app/frmMain.h"
#include "common/records/AppGlobals.h"
#include "common/records/UpdateSettings.h"
#include "platform/audio/AudioFile2.h"
#include "platform/audio/AudioInformation2.h"
#include "platform/ui/ScriptedUi.h"
#include "playlist/PlaylistFiles.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <numbers>
#include <vector>

namespace {

constexpr int MostFiles = 30000;
// From this many files to MostFiles the add grows at most GrowthTarget times
// (3 would be linear in the files).
constexpr int GrowthFrom = 10000;
constexpr double GrowthTarget = 3.6;
constexpr int MasterSeconds = 180;
constexpr double LongestPauseTargetMs = 50;
constexpr double LoadedThousandTargetSeconds = 0.6;
constexpr const char* Kinds[] = {"mp3", "ogg", "wav"};
constexpr int MastersPerKind = 4;

// The 1,000 files' target for this machine's cores: 1 s on two, 0.4 s on
// eight, in proportion between, and no laxer or stricter outside.
double ThousandTargetSeconds()
{
    const int cores = std::clamp(QThread::idealThreadCount(), 2, 8);
    return 1.0 - (cores - 2) * (0.6 / 6);
}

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
        music = QDir::tempPath() + "/tunemill_bench_add_user_music/";
        for (int i = 0; i < MostFiles; ++i)
            names << QStringLiteral("%1 track.%2").arg(i, 5, 10, QLatin1Char('0')).arg(QLatin1String(Kinds[i % 3]));
        if (QFile::exists(music + names.last()))
            return;
        QDir().mkpath(music);
        const QString masters = music + ".masters/";
        QDir().mkpath(masters);
        for (int k = 0; k < 3; ++k)
            for (int m = 0; m < MastersPerKind; ++m) {
                const QString path = masters + QStringLiteral("%1.%2").arg(m).arg(QLatin1String(Kinds[k]));
                if (!QFile::exists(path))
                    writeMaster(path, m);
            }
        for (int i = 0; i < MostFiles; ++i) {
            const QString master = masters + QStringLiteral("%1.%2").arg(i / 3 % MastersPerKind).arg(QLatin1String(Kinds[i % 3]));
            const QString path = music + names[i];
            if (!QFile::exists(path))
                ::link(QFile::encodeName(master).constData(), QFile::encodeName(path).constData());
        }
    }

    static void writeMaster(const QString& path, int which)
    {
        constexpr int rate = 44100;
        const QString temporary = path + ".part." + path.section('.', -1);
        AudioFile2 writer;
        writer.CreateFile(temporary);
        writer.SetInputFormat(rate, 2);
        const double hz = 220.0 * (which + 2);
        for (int second = 0; second < MasterSeconds; ++second) {
            AudioBlock block;
            block.samples.resize(size_t(rate) * 2);
            for (int i = 0; i < rate; ++i) {
                const double t = double(second * rate + i) / rate;
                block.samples[size_t(i) * 2] = int16_t(8000 * std::sin(2 * std::numbers::pi * hz * t));
                block.samples[size_t(i) * 2 + 1] = int16_t(6000 * std::sin(2 * std::numbers::pi * hz * 1.5 * t));
            }
            writer.WriteArray(block);
        }
        writer.CloseFile();
        AudioInformation2 tags;
        tags.LoadFromFile(temporary);
        tags.SetArtist(QStringLiteral("Some Artist %1").arg(which));
        tags.SetTitle(QStringLiteral("A Song of Usual Length"));
        tags.SetAlbum(QStringLiteral("An Album"));
        tags.SaveToFile(temporary);
        QFile::rename(temporary, path);
    }
};

MusicFolder& musicFolder()
{
    static MusicFolder shared;
    return shared;
}

double thousandSeconds = 0;
// The add's seconds by the number of files, for its growth with them.
std::map<int, double> secondsOfCount;

struct AddFigures {
    double seconds = 0;
    double longestPauseMs = 0;  // while the probes ran
    double rowsTurnMs = 0;      // the one turn of the rows, sums and sort
    double rowsMegabytes = 0;
    int added = 0;
};

// One add of chosen through the Add button of a freshly started window with
// an empty playlist; only the add itself is timed.
AddFigures AddThroughTheButton(benchmark::State& state, const QStringList& chosen)
{
    MusicFolder& home = musicFolder();
    state.PauseTiming();
    WritePlaylistFile(AppFile(QStringLiteral("Default.kvp")), PlaylistKind::Kvp, {});
    auto form = std::make_unique<frmMain>();
    form->Form_Load();
    form->show();
    QApplication::processEvents();
    ScriptedUi ui;
    ui.queueFiles(home.music.chopped(1), chosen);
    const double before = ProcessStatusMegabytes("VmRSS");
    // A timer that would fire every millisecond: the gaps between its
    // turns are the window's pauses.
    // The gap in which the rows went in, or one that ends after the add
    // is done, holds the turn of its rows; the save of the default
    // playlist, on a worker, belongs to the add.
    QElapsedTimer sinceTurn;
    AddFigures figures;
    int rowsBefore = form->ListViewPlaylist->RowCount();
    auto gapEnds = [&] {
        const double gap = sinceTurn.nsecsElapsed() / 1e6;
        const int rows = form->ListViewPlaylist->RowCount();
        double& kind = form->AddingFiles() && rows == rowsBefore ? figures.longestPauseMs : figures.rowsTurnMs;
        rowsBefore = rows;
        kind = std::max(kind, gap);
        sinceTurn.restart();
    };
    QTimer turns;
    turns.setInterval(1);
    QObject::connect(&turns, &QTimer::timeout, gapEnds);
    state.ResumeTiming();
    QElapsedTimer clock;
    clock.start();
    turns.start();
    sinceTurn.start();
    form->ImageListCmd_Click(0);
    // The click returns at once; its rows follow from the event loop.
    gapEnds();
    while (form->AddingFiles())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QApplication::processEvents();
    figures.seconds = clock.nsecsElapsed() / 1e9;
    gapEnds();
    turns.stop();
    state.PauseTiming();
    figures.added = form->ListViewPlaylist->RowCount();
    figures.rowsMegabytes = ProcessStatusMegabytes("VmRSS") - before;
    form.reset();
    state.ResumeTiming();
    return figures;
}

void BM_AddFilesThroughTheAddButton(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const QStringList chosen = musicFolder().names.mid(0, count);
    AddFigures figures;
    for (auto _ : state) {
        figures = AddThroughTheButton(state, chosen);
        state.counters["rows_MB"] = figures.rowsMegabytes;
        if (figures.added != count) {
            state.SkipWithError(QStringLiteral("%1 of %2 files were added").arg(figures.added).arg(count).toUtf8().constData());
            return;
        }
    }
    const double seconds = figures.seconds;
    state.counters["longest_pause_ms"] = figures.longestPauseMs;
    state.counters["rows_turn_ms"] = figures.rowsTurnMs;
    state.counters["peak_MB"] = ProcessStatusMegabytes("VmHWM");
    secondsOfCount[count] = seconds;
    const QString what = QStringLiteral("%1 files through the Add button").arg(count);
    if (count == 1000) {
        thousandSeconds = seconds;
        const double target = ThousandTargetSeconds();
        ReportFigure(what, seconds, "s", QStringLiteral("<= %1 s on %2 cores").arg(target).arg(QThread::idealThreadCount()),
                     seconds <= target);
    } else if (thousandSeconds > 0) {
        const double target = thousandSeconds * count / 1000 * 1.1;
        ReportFigure(what, seconds, "s", QStringLiteral("<= %1 s (%2 x the 1,000)").arg(target, 0, 'f', 2).arg(count / 1000 * 1.1),
                     seconds <= target);
    } else {
        std::printf("  %-44s %10.3f %-8s (no 1,000-file figure in this run to hold it to)\n", qPrintable(what), seconds,
                    "s");
    }
    ReportFigure("  longest pause while the probes ran", figures.longestPauseMs, "ms",
                 QStringLiteral("<= %1 ms").arg(LongestPauseTargetMs), figures.longestPauseMs <= LongestPauseTargetMs);
    std::printf("  %-44s %10.3f %-8s (the one turn of the rows, sums and sort)\n", "  then the rows going in",
                figures.rowsTurnMs, "ms");
    if (count == MostFiles && secondsOfCount.contains(GrowthFrom)) {
        const double growth = seconds / secondsOfCount[GrowthFrom];
        ReportFigure(QStringLiteral("  growth from %1 files").arg(GrowthFrom), growth, "x",
                     QStringLiteral("<= %1 (linear %2)").arg(GrowthTarget).arg(MostFiles / GrowthFrom),
                     growth <= GrowthTarget);
    }
}
BENCHMARK(BM_AddFilesThroughTheAddButton)->Arg(1000)->Arg(GrowthFrom)->Arg(MostFiles)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// The 1,000 files' add beside a load of twice the cores, the median of
// three adds, next to the quiet add of this run. Target: 0.6 s.
void BM_AddThousandFilesBesideLoad(benchmark::State& state)
{
    constexpr int Adds = 3;
    const QStringList chosen = musicFolder().names.mid(0, 1000);
    std::vector<double> seconds;
    std::unique_ptr<CpuLoad> load;
    for (auto _ : state) {
        state.PauseTiming();
        load = std::make_unique<CpuLoad>();
        state.ResumeTiming();
        for (int i = 0; i < Adds; ++i) {
            const AddFigures figures = AddThroughTheButton(state, chosen);
            if (figures.added != chosen.size()) {
                state.SkipWithError("not every file was added beside the load");
                return;
            }
            seconds.push_back(figures.seconds);
        }
    }
    load->report();
    const double median = Median(seconds);
    state.counters["median_s"] = median;
    ReportBesideLoad("1000 files through the Add button", median, thousandSeconds, "s",
                     QStringLiteral("<= %1 s").arg(LoadedThousandTargetSeconds), median <= LoadedThousandTargetSeconds);
}
BENCHMARK(BM_AddThousandFilesBesideLoad)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}
