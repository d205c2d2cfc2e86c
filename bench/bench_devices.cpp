// Costs of the player and the display:
// - the real main window (mapped on an X display, a private Xvfb where the
//   session has none) playing a 128 kbps MP3 with the equalizer on and the
//   FFT display drawing, through the sound server's sink (the private null
//   sink of scripts/pulse-null.sh, PULSE_SERVER; without one both figures
//   say that they measured nothing), and the same window idle; CPU from the
//   process's own counters (all threads) over wall time. Targets: at most
//   1.5 % of one core playing, 0.3 % idle (beside the idle figure, what as
//   many bare timer wake-ups cost in the same run); beside the installed
//   peers playing the same file, quietly and beside a load of twice the
//   cores (CpuLoad.h), at most 0.7 times the best peer's share;
// - one FFT frame per size;
// - with a sound server (PULSE_SERVER), the time from Play to the first sound
//   heard on the loopback source, and the error of PlayedSamples against it.

#include "BenchSupport.h"
#include "CpuLoad.h"
#include "PeerPlayers.h"

#include "app/ToolBarAnimation.h"
#include "app/frmMain.h"
#include "common/records/UpdateSettings.h"
#include "platform/audio/AudioFile2.h"
#include "platform/controls/AudioDisplay2.h"
#include "platform/controls/Equalizer2.h"
#include "platform/devices/AudioPlayer2.h"
#include "platform/devices/AudioRecord2.h"
#include "platform/devices/OutputProcessor.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <numbers>

namespace {

constexpr int MeasureMs = 10000;
constexpr int SettleMs = 1500;
constexpr double PlayingTargetPercent = 1.5;
constexpr double IdleTargetPercent = 0.3;

AudioBlock Tone(double hz, int64_t frames, int64_t start = 0)
{
    AudioBlock block;
    block.samples.resize(static_cast<size_t>(frames * 2));
    for (int64_t f = 0; f < frames; ++f) {
        const auto v = static_cast<int16_t>(10000 * std::sin(2 * std::numbers::pi * hz * (f + start) / 44100.0));
        block.samples[static_cast<size_t>(f * 2)] = v;
        block.samples[static_cast<size_t>(f * 2 + 1)] = v;
    }
    return block;
}

void RunEventLoopFor(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// Where the main window's figures are heard.
constexpr const char* SoundLabel = "the sound server's sink";

// A program folder with a 30-second MP3 of a chord and a quiet start-up.
struct PlayerHome {
    QTemporaryDir folder;
    QString music;

    PlayerHome()
    {
        UseProgramFolder(folder.path());
        // Every figure taken here is of the sound server's sink: each one
        // measures nothing without PULSE_SERVER.
        qunsetenv("TUNEMILL_AUDIO");
        UpdateSettings noCheck;
        noCheck.Shown = 1;
        WriteUpdateSettings(noCheck);
        music = folder.path() + "/";
        AudioFile2 writer;
        writer.SetFormatMP3(44100, 128, 2);
        writer.CreateFile(music + "chord.mp3");
        for (int second = 0; second < 30; ++second) {
            AudioBlock block = Tone(440, 44100, second * 44100LL);
            const AudioBlock fifth = Tone(660, 44100, second * 44100LL);
            for (size_t i = 0; i < block.samples.size(); ++i)
                block.samples[i] = static_cast<int16_t>(block.samples[i] / 2 + fifth.samples[i] / 2);
            writer.WriteArray(block);
        }
        writer.CloseFile();
    }
};

PlayerHome& playerHome()
{
    static PlayerHome shared;
    return shared;
}

// Share of one core the process used over wallMs of the event loop.
double MeasureCpuPercent(int wallMs)
{
    QElapsedTimer wall;
    const double cpu = ProcessCpuSeconds();
    wall.start();
    RunEventLoopFor(wallMs);
    return 100.0 * (ProcessCpuSeconds() - cpu) / (wall.nsecsElapsed() / 1e9);
}

// Starts the main window, lets prepare set it going, settles, and measures
// the share of one core over MeasureMs; negative when the window could not be
// set going.
double MainWindowCpuPercent(const std::function<bool(frmMain&)>& prepare)
{
    playerHome();  // the program folder and its quiet start-up first
    auto form = std::make_unique<frmMain>();
    if (!form->Form_Load() || !prepare(*form))
        return -1;
    RunEventLoopFor(SettleMs);
    return MeasureCpuPercent(MeasureMs);
}

// The main window's share of one core beside the target.
void MeasureMainWindow(benchmark::State& state, const QString& figure, double targetPercent,
                       const std::function<bool(frmMain&)>& prepare)
{
    if (qEnvironmentVariableIsEmpty("PULSE_SERVER")) {
        // The null device's clock is no sound server's: its figure would
        // pass for one that was never taken.
        state.SkipWithError("measured nothing: no sound server (PULSE_SERVER unset)");
        std::printf("  %-44s measured nothing: no sound server (PULSE_SERVER unset)\n", qPrintable(figure));
        return;
    }
    double percent = 0;
    for (auto _ : state)
        percent = MainWindowCpuPercent(prepare);
    if (percent < 0) {
        state.SkipWithError("the window could not be started or set going");
        return;
    }
    state.counters["cpu_percent_of_a_core"] = percent;
    state.SetLabel(SoundLabel);
    ReportFigure(figure, percent, "% core", QStringLiteral("<= %1 %").arg(targetPercent), percent <= targetPercent);
}

// What the same number of wake-ups costs with nothing done in them: a timer at
// the idle logo's rate in this process, its window gone. On a loaded or
// virtual machine a wake-up alone can cost a good share of the idle target,
// so the idle figure is read against this one taken in the same run.
double BareWakeUpsCpuPercent()
{
    QTimer bare;
    bare.setInterval(6 * ToolBarAnimation::IdleIntervalMs);
    QObject::connect(&bare, &QTimer::timeout, [] {});
    bare.start();
    return MeasureCpuPercent(MeasureMs);
}

void BM_MainWindowIdleCpu(benchmark::State& state)
{
    MeasureMainWindow(state, "CPU idle", IdleTargetPercent, [](frmMain&) { return true; });
    if (state.error_occurred())
        return;
    const double bare = BareWakeUpsCpuPercent();
    state.counters["bare_wakeups_percent"] = bare;
    std::printf("  %-44s %10.3f %-8s (reference, same run)\n", "CPU of bare wake-ups at the logo's rate", bare,
                "% core");
}
BENCHMARK(BM_MainWindowIdleCpu)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// The chord playing with the equalizer boosting and cutting, the FFT display on.
bool PlayChordWithEqualizerAndFft(frmMain& form)
{
    form.AddFiletoList(playerHome().music, "chord.mp3");
    for (int band = 1; band <= 12; ++band)
        form.Equalizer21->SetBand(band, band % 2 ? 6.0f : -6.0f);
    form.Equalizer21_BandChange();
    form.mOptions1_Click(2);  // FFT Fire
    form.StartFilePlay();
    return form.Playing();  // 30 s of music outlast the measurement
}

void BM_MainWindowPlayingMp3Cpu(benchmark::State& state)
{
    MeasureMainWindow(state, "CPU playing MP3, equalizer on, FFT display", PlayingTargetPercent,
                      PlayChordWithEqualizerAndFft);
}
BENCHMARK(BM_MainWindowPlayingMp3Cpu)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// A peer's share of one core playing the same chord, measured like ours after
// the same settling time; negative when it did not keep running.
double PeerPlayingCpuPercent(const PeerPlayer& peer)
{
    PeerPlayback playback(peer, playerHome().music + "chord.mp3");
    RunEventLoopFor(SettleMs);
    QElapsedTimer wall;
    const double cpu = OtherProcessCpuSeconds(playback.processId());
    wall.start();
    RunEventLoopFor(MeasureMs);
    const double used = OtherProcessCpuSeconds(playback.processId()) - cpu;
    if (cpu < 0 || !playback.running())
        return -1;
    return 100.0 * used / (wall.nsecsElapsed() / 1e9);
}

constexpr double ShareOfBestPeer = 0.7;

// Ours and each installed peer playing the chord through the same sound
// server, taking turns, two rounds; prints each share and returns ours over
// the best peer's (negative when it could not be measured).
double PlayingRatioToBestPeer(benchmark::State& state)
{
    const std::vector<PeerPlayer> peers = InstalledPeerPlayers();
    if (peers.empty() || qEnvironmentVariableIsEmpty("PULSE_SERVER")) {
        state.SkipWithError("no peer player installed, or no sound server (PULSE_SERVER unset)");
        return -1;
    }
    constexpr int Rounds = 2;
    double ours = 0;
    std::vector<double> theirs(peers.size(), 0);
    for (auto _ : state) {
        for (int round = 0; round < Rounds; ++round) {
            const double percent = MainWindowCpuPercent(PlayChordWithEqualizerAndFft);
            if (percent < 0) {
                state.SkipWithError("the window could not be set going");
                return -1;
            }
            ours += percent / Rounds;
            for (size_t p = 0; p < peers.size(); ++p) {
                const double peer = PeerPlayingCpuPercent(peers[p]);
                if (peer < 0) {
                    const std::string why = ("the peer " + peers[p].name + " did not keep playing").toStdString();
                    state.SkipWithError(why.c_str());
                    return -1;
                }
                theirs[p] += peer / Rounds;
            }
        }
    }
    double best = theirs[0];
    for (size_t p = 0; p < peers.size(); ++p) {
        state.counters[(peers[p].name + "_percent").toStdString()] = theirs[p];
        std::printf("  %-44s %10.3f %-8s (peer, same run)\n",
                    qPrintable("CPU playing, " + peers[p].name), theirs[p], "% core");
        best = std::min(best, theirs[p]);
    }
    state.counters["tunemill_percent"] = ours;
    std::printf("  %-44s %10.3f %-8s\n", "CPU playing, Tunemill", ours, "% core");
    const double ratio = best > 0 ? ours / best : 0;
    state.counters["ratio_to_best_peer"] = ratio;
    return ratio;
}

double quietPlayingRatio = -1;

// Ours is to stay within 0.7 times the best peer's.
void BM_PlayingBesidePeers(benchmark::State& state)
{
    const double ratio = PlayingRatioToBestPeer(state);
    if (ratio < 0)
        return;
    quietPlayingRatio = ratio;
    ReportFigure("CPU playing, Tunemill / the best peer", ratio, "x", QStringLiteral("<= %1").arg(ShareOfBestPeer),
                 ratio > 0 && ratio <= ShareOfBestPeer);
}
BENCHMARK(BM_PlayingBesidePeers)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// The same turns beside a load of twice the cores, which falls on every
// player alike; the same target.
void BM_PlayingBesidePeersAndLoad(benchmark::State& state)
{
    const CpuLoad load;
    const double ratio = PlayingRatioToBestPeer(state);
    load.report();
    if (ratio < 0)
        return;
    ReportBesideLoad("CPU playing, Tunemill / the best peer", ratio, quietPlayingRatio, "x",
                     QStringLiteral("<= %1").arg(ShareOfBestPeer), ratio > 0 && ratio <= ShareOfBestPeer);
}
BENCHMARK(BM_PlayingBesidePeersAndLoad)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// The equalizer's share of playback: 10 s of stereo through twelve bands
// that all filter, in the pieces a device asks for.
void BM_EqualizerTenSecondsStereo(benchmark::State& state)
{
    const AudioBlock music = Tone(440, 10 * 44100);
    OutputProcessor processor;
    processor.setFormat(44100, 2);
    processor.setEqualizerEnabled(true);
    std::array<float, 12> gains{};
    for (size_t band = 0; band < gains.size(); ++band)
        gains[band] = band % 2 ? 6.0f : -6.0f;
    processor.setBandGains(gains);
    processor.resetState();
    std::vector<int16_t> samples;
    for (auto _ : state) {
        samples = music.samples;
        for (size_t at = 0; at < samples.size(); at += 2 * 882)
            processor.process(samples.data() + at, std::min<int64_t>(882, int64_t(samples.size() - at) / 2));
        benchmark::DoNotOptimize(samples.data());
    }
}
BENCHMARK(BM_EqualizerTenSecondsStereo)->Unit(benchmark::kMillisecond);

void BM_FftFrame(benchmark::State& state)
{
    FftBarAnalyzer analyzer;
    analyzer.setSize(static_cast<int>(state.range(0)));
    const AudioBlock block = Tone(1000, state.range(0));
    analyzer.analyse(block);  // plan made outside the timing
    for (auto _ : state) {
        analyzer.analyse(block);
        benchmark::DoNotOptimize(analyzer.bars().data());
    }
}
BENCHMARK(BM_FftFrame)->Arg(64)->Arg(256)->Arg(1024)->Arg(4096)->Arg(16384);

// Play to first sound, and PlayedSamples against what the loopback heard.
void BM_RealSinkLatency(benchmark::State& state)
{
    if (qEnvironmentVariableIsEmpty("PULSE_SERVER")) {
        state.SkipWithError("no sound server (PULSE_SERVER unset)");
        return;
    }
    qunsetenv("TUNEMILL_AUDIO");
    // Means over the iterations that heard the tone. The error includes the
    // recording side's own delay (its 30 ms server buffer and 10 ms blocks),
    // by which "heard" here trails what has really sounded.
    double latencyMs = 0;
    double errorMs = 0;
    int heardRuns = 0;
    for (auto _ : state) {
        AudioRecord2 recorder;
        AudioPlayer2 player;
        int64_t captured = 0;
        int64_t onset = -1;
        QElapsedTimer clock;
        double firstSoundMs = -1;
        recorder.SetBlockSize(441);
        QObject::connect(&recorder, &AudioRecord2::EndArrayRecord, [&](int32_t) {
            const AudioBlock b = recorder.GetArray();
            for (int64_t f = 0; f < b.frames() && onset < 0; ++f)
                if (std::abs(b.samples[static_cast<size_t>(f * 2)]) > 2000) {
                    onset = captured + f;
                    firstSoundMs = clock.nsecsElapsed() / 1e6;
                }
            captured += b.frames();
        });
        recorder.Record();
        QElapsedTimer settle;
        settle.start();
        while (settle.elapsed() < 300)
            QCoreApplication::processEvents();
        int64_t fed = 0;
        QObject::connect(&player, &AudioPlayer2::RequestOnLoadArray, [&] {
            player.LoadArray(Tone(1000, 22050, fed));
            fed += 22050;
        });
        clock.start();
        player.Play();
        player.LoadArray(Tone(1000, 22050, fed));
        fed += 22050;
        while (clock.elapsed() < 1500)
            QCoreApplication::processEvents();
        const int32_t played = player.PlayedSamples();
        const int64_t heard = onset >= 0 ? captured - onset : 0;
        player.Stop();
        recorder.Stop();
        if (onset < 0)
            continue;
        ++heardRuns;
        latencyMs += firstSoundMs;
        errorMs += (played - heard) * 1000.0 / 44100.0;
    }
    if (heardRuns == 0) {
        state.SkipWithError("the loopback source heard nothing");
        return;
    }
    state.counters["play_to_first_sound_ms"] = latencyMs / heardRuns;
    state.counters["played_samples_error_ms"] = errorMs / heardRuns;
    state.counters["runs_heard"] = heardRuns;
}
BENCHMARK(BM_RealSinkLatency)->Unit(benchmark::kMillisecond)->Iterations(6);

}
