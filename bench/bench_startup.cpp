// The main window's start-up as a user waits for it: the real program
// started as a process until its window is mapped on the X display (a
// private Xvfb where the session has none), with a 1,000-row Default.kvp and
// a live-update record that asks for no check. Target: a median below 0.10 s,
// the best of the well-known players in a side-by-side run.
// Also the resident memory of the started program with a 10,000-row
// Default.kvp (target: at most 60 MB, its peak included), and the probe of
// added files (1,000 files through AddFiletoList).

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
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <tuple>
#include <utility>
#include <memory>
#include <poll.h>
#include <vector>

namespace {

constexpr int FileCount = 1000;
constexpr double StartupTargetSeconds = 0.10;
constexpr int ManyRows = 10000;
constexpr double MemoryTargetMegabytes = 60;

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

// The program the benchmarks start: ours, or TUNEMILL_BENCH_PROGRAM (a peer
// measured the same way).
QString ProgramToStart()
{
    return qEnvironmentVariableIsEmpty("TUNEMILL_BENCH_PROGRAM") ? QStringLiteral(TUNEMILL_EXECUTABLE)
                                                                 : qEnvironmentVariable("TUNEMILL_BENCH_PROGRAM");
}

// The program started on the watched X display and ended again when this
// goes: the state's error says why when no display can be watched.
class ProgramRun {
public:
    explicit ProgramRun(benchmark::State& state)
    {
        if (!EnsureXDisplay()) {
            state.SkipWithError("no X display and no Xvfb to start one");
            return;
        }
        watcher_ = std::make_unique<MapWatcher>();
        if (!watcher_->ok()) {
            state.SkipWithError("the X display cannot be watched");
            return;
        }
        environment_ = QProcessEnvironment::systemEnvironment();
        environment_.insert("QT_QPA_PLATFORM", "xcb");
        ready_ = true;
    }
    ~ProgramRun() { end(); }
    bool ready() const { return ready_; }
    MapWatcher& watcher() { return *watcher_; }
    qint64 processId() const { return program_ ? program_->processId() : 0; }

    void start()
    {
        end();
        program_ = std::make_unique<QProcess>();
        program_->setProcessEnvironment(environment_);
        program_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        watcher_->drain();
        program_->start(ProgramToStart(), {});
    }
    // Closing the window ends the program, which writes the same rows back.
    void end()
    {
        if (!program_)
            return;
        program_->terminate();
        if (!program_->waitForFinished(5000))
            program_->kill();
        program_->waitForFinished(1000);
        program_.reset();
    }

private:
    std::unique_ptr<MapWatcher> watcher_;
    QProcessEnvironment environment_;
    std::unique_ptr<QProcess> program_;
    bool ready_ = false;
};

void BM_ExecToWindowShown(benchmark::State& state)
{
    ProgramRun run(state);
    if (!run.ready())
        return;
    ProgramFolder& home = programFolder();
    home.writeDefaultPlaylist(home.rows);
    state.SetLabel(ProgramToStart().toStdString());
    std::vector<double> seconds;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        run.start();
        const bool shown = run.watcher().waitForMap(10000);
        const double elapsed = clock.nsecsElapsed() / 1e9;
        state.SetIterationTime(elapsed);
        run.end();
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

// The process's resident set now and at its peak, in MB (VmRSS and VmHWM).
std::pair<double, double> ResidentMegabytes(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    double now = 0;
    double peak = 0;
    if (!status.open(QIODevice::ReadOnly))
        return {now, peak};
    for (const QByteArray& line : status.readAll().split('\n')) {
        const QList<QByteArray> words = line.simplified().split(' ');
        if (words.size() < 2)
            continue;
        if (words[0] == "VmRSS:")
            now = words[1].toDouble() / 1024;
        else if (words[0] == "VmHWM:")
            peak = words[1].toDouble() / 1024;
    }
    return {now, peak};
}

void BM_ResidentMemoryTenThousandRows(benchmark::State& state)
{
    ProgramRun run(state);
    if (!run.ready())
        return;
    ProgramFolder& home = programFolder();
    PlaylistEntries many;
    many.reserve(ManyRows);
    for (int i = 0; i < ManyRows; ++i) {
        PlaylistEntry e = home.rows[i % FileCount];
        e.title = QStringLiteral("Tone number %1").arg(i);
        many.append(e);
    }
    home.writeDefaultPlaylist(many);
    double resident = 0;
    double peak = 0;
    for (auto _ : state) {
        run.start();
        const bool shown = run.watcher().waitForMap(20000);
        // Let the first paints and the start-up's deferred work finish.
        QElapsedTimer settle;
        settle.start();
        while (settle.elapsed() < 2000)
            run.watcher().waitForMap(50);
        std::tie(resident, peak) = ResidentMegabytes(run.processId());
        run.end();
        if (!shown) {
            state.SkipWithError("the program showed no window within 20 s");
            return;
        }
    }
    state.counters["resident_mb"] = resident;
    state.counters["peak_mb"] = peak;
    ReportFigure("resident memory, 10,000 rows", resident, "MB",
                 QStringLiteral("<= %1 MB").arg(MemoryTargetMegabytes), resident <= MemoryTargetMegabytes);
    ReportFigure("resident memory at its peak, 10,000 rows", peak, "MB",
                 QStringLiteral("<= %1 MB").arg(MemoryTargetMegabytes), peak <= MemoryTargetMegabytes);
}
BENCHMARK(BM_ResidentMemoryTenThousandRows)->Unit(benchmark::kMillisecond)->Iterations(1);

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
