// The main window's start-up as a user waits for it: the real program
// started as a process until its window is mapped on the X display (a
// private Xvfb where the session has none), with a 1,000-row Default.kvp and
// a live-update record that asks for no check, side by side with the
// well-known players installed here, each given the same 1,000 files.
// Every program is started the same way: each connects to the same sound
// server (PULSE_SERVER, the private null sink of scripts/pulse-null.sh), and
// the order of the starts turns by one each round, so that none is always
// first on a cold machine. Without a sound server the race is not run.
// Target: a median at most 0.6 times the best peer's (below 0.10 s without
// peers), also beside a load of twice the cores (CpuLoad.h), printed next to
// the quiet race's ratio; with 30,000 rows each, below the best peer's and
// at most 3.6 times ours with 10,000.
// Also the resident memory of the started program with a 10,000-row
// Default.kvp (target: at most 60 MB, its peak included).
// Also each program left idle with those 1,000 rows, nothing playing, the
// programs taking turns: its share of a core and its wake-ups a second, ours
// beside the best peer's (target: at most the best peer's).

#include "BenchSupport.h"
#include "CpuLoad.h"
#include "PrivateSessionBus.h"
#include "StartupContenders.h"

#include "common/records/AppGlobals.h"
#include "common/records/UpdateSettings.h"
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
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <tuple>
#include <utility>
#include <memory>
#include <poll.h>
#include <time.h>
#include <vector>

namespace {

constexpr int FileCount = 1000;
constexpr double StartupTargetSeconds = 0.10;
constexpr int ManyRows = 10000;
constexpr double MemoryTargetMegabytes = 60;
constexpr double IdleTargetPercent = 0.3;
constexpr int IdleSettleMs = 3000;
constexpr int IdleMeasureMs = 10000;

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

    QStringList musicFiles() const
    {
        QStringList files;
        for (const PlaylistEntry& e : rows)
            files.append(e.folder + e.fileName);
        return files;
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

// Ours started with the program folder, in a home of its own like every
// peer, on the sound server the peers use too; on the null device only where
// there is none (for the memory figure, which plays nothing).
StartupContender Tunemill(const QProcessEnvironment& base)
{
    ProgramFolder& home = programFolder();
    QProcessEnvironment environment = PrivateHomeEnvironment(base, home.folder.path() + "/home");
    environment.insert("TUNEMILL_HOME", home.folder.path());
    environment.insert("XDG_RUNTIME_DIR", home.folder.path());
    // This process itself runs on the null device: that is not handed on.
    environment.remove("TUNEMILL_AUDIO");
    if (!environment.contains("PULSE_SERVER"))
        environment.insert("TUNEMILL_AUDIO", "null");
    return {QStringLiteral("tunemill"), QStringLiteral(TUNEMILL_EXECUTABLE), environment};
}

// What every started program shares: the X display, Qt's X11 platform and
// the benchmark's own session bus in place of the user's.
QProcessEnvironment SharedEnvironment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "xcb");
    environment.remove("DBUS_SESSION_BUS_ADDRESS");
    const QString bus =
        PrivateSessionBusAddress(PrivateHomeEnvironment(environment, programFolder().folder.path() + "/bus"));
    if (!bus.isEmpty())
        environment.insert("DBUS_SESSION_BUS_ADDRESS", bus);
    return environment;
}

// The rows of the program folder's 1,000 files, repeated until there are
// count of them, each with a title of its own.
PlaylistEntries RowsOfCount(int count)
{
    const ProgramFolder& home = programFolder();
    PlaylistEntries rows;
    rows.reserve(count);
    for (int i = 0; i < count; ++i) {
        PlaylistEntry e = home.rows[i % FileCount];
        e.title = QStringLiteral("Tone number %1").arg(i);
        rows.append(e);
    }
    return rows;
}

// Ours first, then every installed peer (their homes in peersFolder of the
// program folder), each with the same files in its playlist, rows of them.
std::vector<StartupContender> ContendersWithRows(const QString& peersFolder, int rows, QStringList* notMeasured)
{
    ProgramFolder& home = programFolder();
    const PlaylistEntries entries = rows == FileCount ? home.rows : RowsOfCount(rows);
    home.writeDefaultPlaylist(entries);
    QStringList files;
    files.reserve(entries.size());
    for (const PlaylistEntry& e : entries)
        files.append(e.folder + e.fileName);
    const QProcessEnvironment shared = SharedEnvironment();
    std::vector<StartupContender> contenders{Tunemill(shared)};
    for (StartupContender& peer : InstalledPeers(home.folder.path() + '/' + peersFolder, files, shared, notMeasured))
        contenders.push_back(std::move(peer));
    return contenders;
}

// A program started on the watched X display and ended again when this goes:
// the state's error says why when no display can be watched.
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
        ready_ = true;
    }
    ~ProgramRun() { end(); }
    bool ready() const { return ready_; }
    MapWatcher& watcher() { return *watcher_; }
    qint64 processId() const { return program_ ? program_->processId() : 0; }

    void start(const StartupContender& contender)
    {
        end();
        program_ = std::make_unique<QProcess>();
        program_->setProcessEnvironment(contender.environment);
        program_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program_->setStandardOutputFile(QProcess::nullDevice());
        watcher_->drain();
        program_->start(contender.program, {});
    }
    // Ends the program as a session's end would (ours writes the same rows
    // back, a peer saves its state).
    void end()
    {
        if (!program_)
            return;
        EndProgram(*program_);
        program_.reset();
    }

private:
    std::unique_ptr<MapWatcher> watcher_;
    std::unique_ptr<QProcess> program_;
    bool ready_ = false;
};

// The CPU seconds a started process has used so far, all its threads, also
// those that have ended; negative when it cannot be read.
double ProcessCpuSecondsOf(qint64 pid)
{
    clockid_t clock{};
    timespec t{};
    if (pid <= 0 || clock_getcpuclockid(static_cast<pid_t>(pid), &clock) != 0 || clock_gettime(clock, &t) != 0)
        return -1;
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

struct StartFigures {
    double seconds = -1;     // wall time until the window is mapped; negative when none is
    double cpuSeconds = -1;  // the process's CPU time by then
};

// From the start of contender's process to its first top-level window being
// mapped, within timeoutMs.
StartFigures WindowShown(ProgramRun& run, const StartupContender& contender, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    run.start(contender);
    const bool shown = run.watcher().waitForMap(timeoutMs);
    const double elapsed = clock.nsecsElapsed() / 1e9;
    if (!shown)
        return {};
    return {elapsed, ProcessCpuSecondsOf(run.processId())};
}

// Every program starts on the same sound server; without one nothing is
// measured, and the benchmark says so.
bool SoundServerNamed(benchmark::State& state)
{
    if (!qEnvironmentVariableIsEmpty("PULSE_SERVER"))
        return true;
    state.SkipWithError("measured nothing: no sound server (PULSE_SERVER unset) for every program to start on");
    return false;
}

struct RaceFigures {
    double ours = -1;      // our median; negative when the race was not run
    double bestPeer = -1;  // the best peer's median, the fixed target where no peer is installed
    QString target;        // the peers' medians, or the fixed target
    bool peersRan = false;
};

// Ours and every installed peer, started in turn in each iteration, so that
// the machine's load falls alike on all; one untimed start each first, in
// which a peer builds its caches in its fresh home.
RaceFigures RaceToWindowShown(benchmark::State& state, int rows = FileCount)
{
    if (!SoundServerNamed(state))
        return {};
    ProgramRun run(state);
    if (!run.ready())
        return {};
    QStringList notMeasured;
    const std::vector<StartupContender> contenders =
        ContendersWithRows(QStringLiteral("peers%1").arg(rows), rows, &notMeasured);
    for (const StartupContender& contender : contenders) {
        const bool shown = WindowShown(run, contender, 20000).seconds >= 0;
        QElapsedTimer settle;
        settle.start();
        while (settle.elapsed() < 1000)
            run.watcher().waitForMap(50);
        run.end();
        if (!shown) {
            state.SkipWithError(qPrintable(contender.name + " showed no window within 20 s"));
            return {};
        }
    }
    std::vector<std::vector<double>> seconds(contenders.size());
    std::vector<std::vector<double>> cpuSeconds(contenders.size());
    size_t round = 0;
    for (auto _ : state) {
        double ours = 0;
        for (size_t turn = 0; turn < contenders.size(); ++turn) {
            const size_t i = (turn + round) % contenders.size();
            const StartFigures figures = WindowShown(run, contenders[i], 10000);
            const double elapsed = figures.seconds;
            run.end();
            if (elapsed < 0) {
                state.SkipWithError(qPrintable(contenders[i].name + " showed no window within 10 s"));
                return {};
            }
            seconds[i].push_back(elapsed);
            cpuSeconds[i].push_back(figures.cpuSeconds);
            if (i == 0)
                ours = elapsed;
        }
        ++round;
        state.SetIterationTime(ours);
    }
    RaceFigures race;
    race.ours = Median(seconds[0]);
    state.counters["median_s"] = race.ours;
    // The CPU time each process had used when its window appeared: less
    // swayed by the machine's load than the wall time.
    for (size_t i = 0; i < contenders.size(); ++i)
        state.counters[(i == 0 ? std::string("cpu_median_s") : contenders[i].name.toStdString() + "_cpu_median_s")] =
            Median(cpuSeconds[i]);
    // Where no peer is installed, the fixed target stands in for the best.
    race.bestPeer = StartupTargetSeconds;
    QStringList peerMedians;
    for (size_t i = 1; i < contenders.size(); ++i) {
        const double peerMedian = Median(seconds[i]);
        state.counters[contenders[i].name.toStdString() + "_median_s"] = peerMedian;
        peerMedians.append(QStringLiteral("%1 %2 s").arg(contenders[i].name).arg(peerMedian, 0, 'f', 3));
        race.bestPeer = i == 1 ? peerMedian : std::min(race.bestPeer, peerMedian);
    }
    race.peersRan = !peerMedians.isEmpty();
    race.target = peerMedians.isEmpty() ? QStringLiteral("%1 s, no peer measured").arg(StartupTargetSeconds)
                                        : QStringLiteral("best peer's median (%1)").arg(peerMedians.join(", "));
    if (!notMeasured.isEmpty())
        race.target += QStringLiteral("; not measured: %1").arg(notMeasured.join(", "));
    return race;
}

double quietStartRatio = -1;

// Our median over the best peer's: at most 0.6 of it (below the fixed
// target where no peer is installed).
double StartRatioTarget(const RaceFigures& race)
{
    return race.peersRan ? 0.6 : 1.0;
}

void BM_ExecToWindowShown(benchmark::State& state)
{
    const RaceFigures race = RaceToWindowShown(state);
    if (race.ours < 0)
        return;
    quietStartRatio = race.ours / race.bestPeer;
    state.counters["ratio_to_best_peer"] = quietStartRatio;
    ReportFigure("exec to window shown, median", race.ours, "s", "< " + race.target, race.ours < race.bestPeer);
    ReportFigure("exec to window shown / best peer", quietStartRatio, "x",
                 QStringLiteral("<= %1").arg(StartRatioTarget(race)), quietStartRatio <= StartRatioTarget(race));
}
BENCHMARK(BM_ExecToWindowShown)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(15);

// The same race beside a load of twice the cores, which falls on every
// program alike; ours over the best peer's, next to the quiet race's ratio,
// with the quiet race's target.
void BM_ExecToWindowShownBesideLoad(benchmark::State& state)
{
    const CpuLoad load;
    const RaceFigures race = RaceToWindowShown(state);
    load.report();
    if (race.ours < 0)
        return;
    const double ratio = race.ours / race.bestPeer;
    state.counters["ratio_to_best_peer"] = ratio;
    std::printf("  %-44s %10.3f %-8s (%s)\n", "exec to window shown beside the load, median", race.ours, "s",
                qPrintable(race.target));
    ReportBesideLoad("exec to window shown / best peer", ratio, quietStartRatio, "x",
                     QStringLiteral("<= %1").arg(StartRatioTarget(race)), ratio <= StartRatioTarget(race));
}
BENCHMARK(BM_ExecToWindowShownBesideLoad)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(15);

double tenThousandRowsStart = -1;

// The same race with 10,000 rows in every playlist, the measure of how the
// start grows with the rows.
void BM_ExecToWindowShownTenThousandRows(benchmark::State& state)
{
    const RaceFigures race = RaceToWindowShown(state, ManyRows);
    if (race.ours < 0)
        return;
    tenThousandRowsStart = race.ours;
    state.counters["ratio_to_best_peer"] = race.ours / race.bestPeer;
    std::printf("  %-44s %10.3f %-8s (%s)\n", "exec to window shown, 10,000 rows, median", race.ours, "s",
                qPrintable(race.target));
}
BENCHMARK(BM_ExecToWindowShownTenThousandRows)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(7);

// The same race with 30,000 rows in every playlist. Targets: ours below the
// best peer's, and at most 3.6 times ours with 10,000 rows (3 would be linear
// in the rows).
void BM_ExecToWindowShownThirtyThousandRows(benchmark::State& state)
{
    constexpr int Rows = 30000;
    constexpr double GrowthTarget = 3.6;
    const RaceFigures race = RaceToWindowShown(state, Rows);
    if (race.ours < 0)
        return;
    state.counters["ratio_to_best_peer"] = race.ours / race.bestPeer;
    ReportFigure("exec to window shown, 30,000 rows, median", race.ours, "s", "< " + race.target,
                 race.ours < race.bestPeer);
    if (tenThousandRowsStart > 0) {
        const double growth = race.ours / tenThousandRowsStart;
        ReportFigure("  growth from 10,000 rows", growth, "x", QStringLiteral("<= %1 (linear 3)").arg(GrowthTarget),
                     growth <= GrowthTarget);
    }
}
BENCHMARK(BM_ExecToWindowShownThirtyThousandRows)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(7);

// How often the threads of a started process have gone to sleep so far (the
// sum of their voluntary context switches): each sleep ends in a wake-up.
// Threads that have ended no longer count; negative when unreadable.
double WakeUpsOf(qint64 pid)
{
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    if (pid <= 0 || !tasks.exists())
        return -1;
    double wakeUps = 0;
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile status(tasks.filePath(task + "/status"));
        if (!status.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("voluntary_ctxt_switches:"))
                wakeUps += line.mid(line.indexOf(':') + 1).trimmed().toDouble();
    }
    return wakeUps;
}

struct IdleFigures {
    double percent = -1;      // share of one core; negative when not measured
    double wakeUpsPerSecond = -1;
};

// A started program left alone with its 1,000 rows, nothing playing: its share
// of one core and its wake-ups a second over IdleMeasureMs, after its window
// was mapped and IdleSettleMs had passed.
IdleFigures IdleAfterStart(ProgramRun& run, const StartupContender& contender)
{
    run.start(contender);
    if (!run.watcher().waitForMap(20000))
        return {};
    QElapsedTimer wall;
    wall.start();
    while (wall.elapsed() < IdleSettleMs)
        run.watcher().waitForMap(50);
    const double cpu = ProcessCpuSecondsOf(run.processId());
    const double wakeUps = WakeUpsOf(run.processId());
    wall.start();
    // Sleeps through the measurement: this process's own wake-ups stay few.
    QThread::msleep(IdleMeasureMs);
    const double seconds = wall.nsecsElapsed() / 1e9;
    const double cpuAfter = ProcessCpuSecondsOf(run.processId());
    const double wakeUpsAfter = WakeUpsOf(run.processId());
    if (cpu < 0 || cpuAfter < 0 || wakeUps < 0 || wakeUpsAfter < 0)
        return {};
    return {100.0 * (cpuAfter - cpu) / seconds, (wakeUpsAfter - wakeUps) / seconds};
}

// Ours and every installed peer idle with the same 1,000 files in the
// playlist, on the same sound server, taking turns (the order turning by one
// each round); medians of the rounds. Target: ours at most the best peer's
// (0.3 % of a core where no peer is installed).
void BM_IdleBesidePeers(benchmark::State& state)
{
    if (!SoundServerNamed(state))
        return;
    ProgramRun run(state);
    if (!run.ready())
        return;
    QStringList notMeasured;
    const std::vector<StartupContender> contenders = ContendersWithRows("idle-peers", FileCount, &notMeasured);
    std::vector<std::vector<double>> percents(contenders.size());
    std::vector<std::vector<double>> wakeUps(contenders.size());
    size_t round = 0;
    for (auto _ : state) {
        for (size_t turn = 0; turn < contenders.size(); ++turn) {
            const size_t i = (turn + round) % contenders.size();
            const IdleFigures figures = IdleAfterStart(run, contenders[i]);
            run.end();
            if (figures.percent < 0) {
                state.SkipWithError(qPrintable(contenders[i].name + " could not be measured idle"));
                return;
            }
            percents[i].push_back(figures.percent);
            wakeUps[i].push_back(figures.wakeUpsPerSecond);
        }
        ++round;
    }
    for (size_t i = 0; i < contenders.size(); ++i) {
        const std::string name = i == 0 ? std::string("tunemill") : contenders[i].name.toStdString();
        state.counters[name + "_percent"] = Median(percents[i]);
        state.counters[name + "_wakeups_per_s"] = Median(wakeUps[i]);
        std::printf("  %-44s %10.3f %-8s %8.1f wake-ups/s%s\n", qPrintable("CPU idle, 1,000 rows, " + contenders[i].name),
                    Median(percents[i]), "% core", Median(wakeUps[i]), i == 0 ? "" : " (peer, same run)");
    }
    const double ours = Median(percents[0]);
    double best = IdleTargetPercent;
    QString target = QStringLiteral("<= %1 %, no peer measured").arg(IdleTargetPercent);
    for (size_t i = 1; i < contenders.size(); ++i) {
        const double peer = Median(percents[i]);
        if (i == 1 || peer < best) {
            best = peer;
            target = QStringLiteral("<= best peer's (%1 %2 %)").arg(contenders[i].name).arg(peer, 0, 'f', 3);
        }
    }
    if (!notMeasured.isEmpty())
        target += QStringLiteral("; not measured: %1").arg(notMeasured.join(", "));
    state.counters["ratio_to_best_peer"] = best > 0 ? ours / best : 0;
    ReportFigure("CPU idle, 1,000 rows, ours / best peer", best > 0 ? ours / best : 0, "x", "<= 1 (" + target + ")",
                 ours <= best);
}
BENCHMARK(BM_IdleBesidePeers)->Unit(benchmark::kMillisecond)->Iterations(3);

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
    const StartupContender tunemill = Tunemill(SharedEnvironment());
    const PlaylistEntries many = RowsOfCount(ManyRows);
    home.writeDefaultPlaylist(many);
    double resident = 0;
    double peak = 0;
    for (auto _ : state) {
        run.start(tunemill);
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


}
