// The main window's start-up as a user waits for it: the real program
// started as a process until its window is mapped on the X display (a
// private Xvfb where the session has none), with a 1,000-row Default.kvp and
// a live-update record that asks for no check. Target: a median below 0.10 s,
// the best of the well-known players in a side-by-side run.
// Also the probe of added files (1,000 files through AddFiletoList).

#include "BenchSupport.h"

#include "app/frmMain.h"
#include "common/AppGlobals.h"
#include "common/UpdateSettings.h"
#include "playlist/PlaylistFiles.h"

#include <benchmark/benchmark.h>

#include <sndfile.h>
#include <xcb/xcb.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>
#include <poll.h>
#include <vector>

namespace {

constexpr int FileCount = 1000;
constexpr double StartupTargetSeconds = 0.10;

// A program folder with 1,000 short WAV files, the Default.kvp naming them
// and a live-update record that asks for no check.
struct ProgramFolder {
    QTemporaryDir folder;
    QString music;
    PlaylistEntries rows;

    ProgramFolder()
    {
        UseProgramFolder(folder.path());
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

// Watches the X display for top-level windows being mapped.
class MapWatcher {
public:
    MapWatcher()
    {
        connection_ = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(connection_))
            return;
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(connection_);
        ok_ = true;
    }
    ~MapWatcher() { xcb_disconnect(connection_); }
    bool ok() const { return ok_; }

    void drain()
    {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection_))
            free(event);
    }

    // Waits for a top-level window (not an override-redirect pop-up) to be
    // mapped; false after timeoutMs.
    bool waitForMap(int timeoutMs)
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < timeoutMs) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
                const bool mapped = (event->response_type & 0x7f) == XCB_MAP_NOTIFY
                                    && !reinterpret_cast<xcb_map_notify_event_t*>(event)->override_redirect;
                free(event);
                if (mapped)
                    return true;
            }
            pollfd fd{xcb_get_file_descriptor(connection_), POLLIN, 0};
            poll(&fd, 1, 5);
        }
        return false;
    }

private:
    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = 0;
    bool ok_ = false;
};

void BM_ExecToWindowShown(benchmark::State& state)
{
    if (!EnsureXDisplay()) {
        state.SkipWithError("no X display and no Xvfb to start one");
        return;
    }
    MapWatcher watcher;
    if (!watcher.ok()) {
        state.SkipWithError("the X display cannot be watched");
        return;
    }
    ProgramFolder& home = programFolder();
    home.writeDefaultPlaylist(home.rows);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "xcb");
    const QString executable = qEnvironmentVariableIsEmpty("TUNEMILL_BENCH_PROGRAM")
                                   ? QStringLiteral(TUNEMILL_EXECUTABLE)
                                   : qEnvironmentVariable("TUNEMILL_BENCH_PROGRAM");
    state.SetLabel(executable.toStdString());
    std::vector<double> seconds;
    for (auto _ : state) {
        QProcess program;
        program.setProcessEnvironment(environment);
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        watcher.drain();
        QElapsedTimer clock;
        clock.start();
        program.start(executable, {});
        const bool shown = watcher.waitForMap(10000);
        const double elapsed = clock.nsecsElapsed() / 1e9;
        state.SetIterationTime(elapsed);
        // Closing the window ends the program, which writes the same rows back.
        program.terminate();
        if (!program.waitForFinished(5000))
            program.kill();
        program.waitForFinished(1000);
        if (!shown) {
            state.SkipWithError("the program showed no window within 10 s");
            return;
        }
        seconds.push_back(elapsed);
    }
    std::sort(seconds.begin(), seconds.end());
    const double median = seconds[seconds.size() / 2];
    state.counters["median_s"] = median;
    ReportFigure("exec to window shown, median", median, "s",
                 QStringLiteral("< %1 s").arg(StartupTargetSeconds), median < StartupTargetSeconds);
}
BENCHMARK(BM_ExecToWindowShown)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(15);

void BM_AddThousandFilesThroughTheProbe(benchmark::State& state)
{
    ProgramFolder& home = programFolder();
    for (auto _ : state) {
        state.PauseTiming();
        home.writeDefaultPlaylist({});
        auto form = std::make_unique<frmMain>();
        form->Form_Load();
        state.ResumeTiming();
        for (const PlaylistEntry& e : home.rows)
            form->AddFiletoList(e.folder, e.fileName);
        state.PauseTiming();
        if (form->ListViewPlaylist->RowCount() != FileCount)
            state.SkipWithError("not every file was added");
        form.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AddThousandFilesThroughTheProbe)->Unit(benchmark::kMillisecond)->Iterations(3);

}
