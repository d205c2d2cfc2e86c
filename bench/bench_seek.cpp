// A listener's four seeks in an hour-long MP3 and Ogg Vorbis (forward to
// 55:16, back to 5:26, forward to 50:21, back to 45:26), each timed from the
// knob's release until the new place sounds: Tunemill's player (its engine
// over the real player, through PULSE_SERVER's sink) beside Audacious
// (driven with audtool on a private session bus) and beside `ffmpeg -ss` in a
// new process. "Sounds" is the play position, as each player reports what it
// has played, 20 ms past the target. Beside Tunemill's seeks, the longest
// time its event loop stood still (the window's thread, which must go on
// painting).
//
// The hour-long inputs are made once with ffmpeg (its LAME and libvorbis
// encoders, brought by scripts/install-deps.sh --bench) and kept in the
// temporary folder for later runs.

#include "BenchSupport.h"
#include "PeerPlayers.h"
#include "PrivateSessionBus.h"
#include "StartupContenders.h"

#include "platform/audio/AudioFile2.h"
#include "platform/devices/AudioPlayer2.h"
#include "player/AudioPlayerPort.h"
#include "player/PlaybackEngine.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <numeric>
#include <optional>
#include <vector>

namespace {

constexpr int kSeekSeconds[] = {55 * 60 + 16, 5 * 60 + 26, 50 * 60 + 21, 45 * 60 + 26};
constexpr int kSoundedMs = 20;
// The longest the window's thread may stand still during a seek.
constexpr double kMostStallMs = 150;
constexpr int kGiveUpMs = 20000;
// Each player has played this long from the start before the first seek, as
// a listener's first drag comes a moment after the start.
constexpr int kPlayedBeforeSeekingMs = 1000;

QString InputFolder()
{
    const QString folder = QDir::tempPath() + "/tunemill-bench-seek";
    QDir().mkpath(folder);
    return folder;
}

// An hour of a beeping tone over pink noise, as ffmpeg encodes it: nothing
// when ffmpeg is missing or fails.
std::optional<QString> HourLongInput(const QString& extension, const QStringList& codec)
{
    const QString path = InputFolder() + "/hour." + extension;
    if (QFileInfo(path).size() > 1000000)
        return path;
    const QString ffmpeg = QStandardPaths::findExecutable("ffmpeg");
    if (ffmpeg.isEmpty())
        return std::nullopt;
    const QString partial = path + ".part." + extension;
    QStringList arguments{"-nostdin", "-v", "error", "-y", "-f", "lavfi", "-i",
                          "sine=f=330:beep_factor=3:d=3600", "-f", "lavfi", "-i",
                          "anoisesrc=color=pink:amplitude=0.1:d=3600", "-filter_complex",
                          "[0][1]amix=inputs=2,aformat=channel_layouts=stereo", "-ar", "44100"};
    arguments << codec << partial;
    std::printf("  making %s (once; kept in %s)\n", qPrintable(QFileInfo(path).fileName()), qPrintable(InputFolder()));
    std::fflush(stdout);
    QProcess encode;
    encode.start(ffmpeg, arguments);
    if (!encode.waitForFinished(15 * 60 * 1000) || encode.exitCode() != 0 || !QFile::rename(partial, path)) {
        QFile::remove(partial);
        return std::nullopt;
    }
    return path;
}

struct Timings {
    std::vector<double> seconds;  // one a seek; empty when not measured
    double longestStallMs = 0;
    double roundTripMs = 0;  // one audtool query, which each poll of a seek costs
    double total() const { return std::accumulate(seconds.begin(), seconds.end(), 0.0); }
};

// Runs the event loop until done() or the give-up time; the longest stretch
// between two turns of the loop goes into stallMs.
bool TurnUntil(const std::function<bool()>& done, double& stallMs)
{
    QElapsedTimer clock;
    clock.start();
    qint64 lastTurn = clock.nsecsElapsed();
    while (!done()) {
        if (clock.elapsed() > kGiveUpMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
        const qint64 now = clock.nsecsElapsed();
        stallMs = std::max(stallMs, (now - lastTurn) / 1e6);
        lastTurn = now;
    }
    return true;
}

// Tunemill: the main window's engine over the real player, fed as the
// window feeds it. A fresh open, so the first seek takes the packet index.
Timings TunemillSeeks(const QString& file)
{
    Timings t;
    AudioPlayer2 player;
    AudioPlayerPort port(player);
    AudioFile2 audio;
    PlaybackEngine engine(port, audio);
    QObject::connect(&player, &AudioPlayer2::RequestOnLoadArray, [&] { engine.Feed(); });
    QObject::connect(&player, &AudioPlayer2::EndArrayPlay, [&] { engine.Feed(); });
    if (engine.Start(file) != PlaybackEngine::StartResult::Started)
        return t;
    double ignored = 0;
    if (!TurnUntil([&] { return player.PlayedSamples() >= kPlayedBeforeSeekingMs * 44100 / 1000; }, ignored))
        return t;
    for (const int target : kSeekSeconds) {
        const int64_t sounded = int64_t(target) * 1000 + kSoundedMs;
        QElapsedTimer clock;
        clock.start();
        engine.SeekTo(target * 1000.0);
        t.longestStallMs = std::max(t.longestStallMs, clock.nsecsElapsed() / 1e6);
        const bool heard = TurnUntil(
            [&] {
                return !engine.SeekPending() && engine.PositionMilliseconds(player.PlayedSamples()) >= sounded;
            },
            t.longestStallMs);
        if (!heard)
            return {};
        t.seconds.push_back(clock.nsecsElapsed() / 1e9);
    }
    engine.Stop();
    return t;
}

QProcessEnvironment BusEnvironment(const QString& bus)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DBUS_SESSION_BUS_ADDRESS", bus);
    return environment;
}

// One audtool command's output; nothing when it fails.
std::optional<QString> Audtool(const QString& program, const QProcessEnvironment& environment,
                               const QStringList& arguments)
{
    QProcess tool;
    tool.setProcessEnvironment(environment);
    tool.start(program, arguments);
    if (!tool.waitForFinished(5000) || tool.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
}

// Audacious, playing the file in its skinned window on a private session
// bus; each seek is audtool's, and the place it sounds is the output time
// audtool reports.
Timings AudaciousSeeks(const QString& file)
{
    Timings t;
    const QString audtool = QStandardPaths::findExecutable("audtool");
    std::optional<PeerPlayer> audacious;
    for (const PeerPlayer& peer : InstalledPeerPlayers())
        if (peer.name == "audacious")
            audacious = peer;
    if (!audacious || audtool.isEmpty())
        return t;
    QTemporaryDir busHome;
    const QString bus = PrivateSessionBusAddress(PrivateHomeEnvironment(QProcessEnvironment::systemEnvironment(),
                                                                        busHome.path() + "/bus"));
    if (bus.isEmpty())
        return t;
    const QByteArray previousBus = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    qputenv("DBUS_SESSION_BUS_ADDRESS", bus.toUtf8());
    const QProcessEnvironment environment = BusEnvironment(bus);
    {
        PeerPlayback playback(*audacious, file);
        const auto playedMs = [&]() -> int64_t {
            const std::optional<QString> out =
                Audtool(audtool, environment, {"current-song-output-length-frames"});
            return out ? out->toLongLong() : -1;
        };
        QElapsedTimer wait;
        wait.start();
        while (playedMs() < kPlayedBeforeSeekingMs && wait.elapsed() < kGiveUpMs)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QElapsedTimer roundTrip;
        roundTrip.start();
        playedMs();
        t.roundTripMs = roundTrip.nsecsElapsed() / 1e6;
        if (playedMs() >= kPlayedBeforeSeekingMs) {
            for (const int target : kSeekSeconds) {
                const int64_t sounded = int64_t(target) * 1000 + kSoundedMs;
                QElapsedTimer clock;
                clock.start();
                Audtool(audtool, environment, {"playback-seek", QString::number(target)});
                int64_t at = -1;
                while (!(at >= sounded && at < sounded + 10000) && clock.elapsed() < kGiveUpMs)
                    at = playedMs();
                if (clock.elapsed() >= kGiveUpMs) {
                    t.seconds.clear();
                    break;
                }
                t.seconds.push_back(clock.nsecsElapsed() / 1e9);
            }
        }
    }
    qputenv("DBUS_SESSION_BUS_ADDRESS", previousBus);
    return t;
}

// ffmpeg -ss in a new process: the seek and 50 ms decoded from there.
Timings FfmpegSeeks(const QString& file)
{
    Timings t;
    const QString ffmpeg = QStandardPaths::findExecutable("ffmpeg");
    if (ffmpeg.isEmpty())
        return t;
    for (const int target : kSeekSeconds) {
        QElapsedTimer clock;
        clock.start();
        QProcess run;
        run.start(ffmpeg, {"-nostdin", "-v", "error", "-ss", QString::number(target), "-i", file, "-t", "0.05",
                           "-f", "s16le", "-y", "/dev/null"});
        if (!run.waitForFinished(kGiveUpMs) || run.exitCode() != 0)
            return {};
        t.seconds.push_back(clock.nsecsElapsed() / 1e9);
    }
    return t;
}

QString SeekName(int seconds)
{
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QChar('0'));
}

void PrintSeeks(const QString& who, const Timings& t)
{
    if (t.seconds.empty()) {
        std::printf("  %-12s measured nothing (not installed or did not play)\n", qPrintable(who));
        return;
    }
    std::printf("  %-12s", qPrintable(who));
    for (size_t i = 0; i < t.seconds.size(); ++i)
        std::printf("  to %s %.3f s", qPrintable(SeekName(kSeekSeconds[i])), t.seconds[i]);
    std::printf("  (all four %.3f s)", t.total());
    if (t.roundTripMs > 0)
        std::printf("  [one audtool query %.0f ms]", t.roundTripMs);
    std::printf("\n");
}

void SeeksBesidePeers(benchmark::State& state, const QString& kind, const QStringList& codec)
{
    if (qEnvironmentVariableIsEmpty("PULSE_SERVER")) {
        state.SkipWithError("measured nothing: no sound server (PULSE_SERVER unset)");
        return;
    }
    qunsetenv("TUNEMILL_AUDIO");
    const std::optional<QString> file = HourLongInput(kind, codec);
    if (!file) {
        state.SkipWithError("no hour-long input: ffmpeg is not installed or failed");
        return;
    }
    Timings ours, audacious, ffmpeg;
    for (auto _ : state) {
        ours = TunemillSeeks(*file);
        audacious = AudaciousSeeks(*file);
        ffmpeg = FfmpegSeeks(*file);
    }
    if (ours.seconds.empty()) {
        state.SkipWithError("Tunemill did not play the file");
        return;
    }
    PrintSeeks("Tunemill", ours);
    PrintSeeks("Audacious", audacious);
    PrintSeeks("ffmpeg -ss", ffmpeg);
    const QString what = "four seeks, " + kind;
    if (!audacious.seconds.empty())
        ReportFigure(what + ", Tunemill / Audacious", ours.total() / audacious.total(), "x", "<= 1",
                     ours.total() <= audacious.total());
    else
        ReportFigure(what + ", Tunemill", ours.total(), "s", "no Audacious to compare with", true);
    if (!ffmpeg.seconds.empty())
        ReportFigure(what + ", Tunemill / ffmpeg -ss", ours.total() / ffmpeg.total(), "x", "<= 1",
                     ours.total() <= ffmpeg.total());
    ReportFigure(what + ", longest stand-still of the window's thread", ours.longestStallMs, "ms",
                 QStringLiteral("<= %1 ms").arg(kMostStallMs), ours.longestStallMs <= kMostStallMs);
    state.counters["tunemill_s"] = ours.total();
    state.counters["audacious_s"] = audacious.total();
    state.counters["ffmpeg_s"] = ffmpeg.total();
}

void BM_SeeksInAnHourOfMp3(benchmark::State& state)
{
    SeeksBesidePeers(state, "mp3", {"-c:a", "libmp3lame", "-b:a", "128k"});
}
BENCHMARK(BM_SeeksInAnHourOfMp3)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BM_SeeksInAnHourOfOgg(benchmark::State& state)
{
    SeeksBesidePeers(state, "ogg", {"-c:a", "libvorbis", "-q:a", "4"});
}
BENCHMARK(BM_SeeksInAnHourOfOgg)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}
