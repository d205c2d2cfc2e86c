// Costs of the player and the display:
// - CPU time per second of audio played with the equalizer on and the display
//   drawing every 30 ms (null device on a manual clock, so only work is timed);
// - one FFT frame per size;
// - with a sound server (PULSE_SERVER), the time from Play to the first sound
//   heard on the loopback source, and the error of PlayedSamples against it.

#include "platform/controls/AudioDisplay2.h"
#include "platform/devices/AudioPlayer2.h"
#include "platform/devices/AudioRecord2.h"
#include "platform/devices/NullAudioClock.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>

#include <array>
#include <cmath>
#include <ctime>
#include <numbers>

namespace {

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

double CpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

void BM_PlaybackCpuPerSecond(benchmark::State& state)
{
    qputenv("TUNEMILL_AUDIO", "null");
    NullAudioClock::SetManual(true);
    AudioPlayer2 player;
    AudioDisplay2 display;
    display.SetDisplayType(2);
    display.SetFFTSize(1024);
    std::array<float, 13> bands{};
    for (int i = 0; i < 12; ++i)
        bands[i] = (i % 2 ? 6.0f : -6.0f);
    player.SetEqualizer(bands);
    player.SetEqualizerEnabled(true);
    player.SetTimerInterval(30);
    QObject::connect(&player, &AudioPlayer2::Timer, [&](int32_t, int32_t, int32_t) {
        display.DrawSamples(player.GetCurrentSamples(display.FFTSize()));
        display.repaint();
    });
    const AudioBlock second = Tone(1000, 44100);
    QObject::connect(&player, &AudioPlayer2::RequestOnLoadArray, [&] { player.LoadArray(second); });
    player.Play();
    double share = 0;
    for (auto _ : state) {
        const double cpu = CpuSeconds();
        for (int ms = 0; ms < 1000; ms += 10) {
            NullAudioClock::Advance(10);
            QCoreApplication::processEvents();
        }
        share = CpuSeconds() - cpu;
    }
    state.counters["cpu_share_of_one_core"] = share;
}
BENCHMARK(BM_PlaybackCpuPerSecond)->Unit(benchmark::kMillisecond)->Iterations(5);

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
