#pragma once
// An output on a desktop device through Qt Multimedia's QAudioSink (PulseAudio
// or PipeWire), fed in push mode from a timer on the owner's thread. The
// played count is what was written minus what the sink and the device still
// hold. The timer ticks every 10 to 20 ms: as seldom as the owner's event
// interval allows (each of its events falls on a tick), since every tick
// wakes the program.

#include "platform/devices/OutputStream.h"

#include <QAudioDevice>
#include "platform/devices/StepClock.h"

#include <QTimer>

#include <memory>
#include <vector>

class QAudioSink;
class QIODevice;

class QtOutputStream : public OutputStream {
    Q_OBJECT
public:
    explicit QtOutputStream(QAudioDevice device);
    ~QtOutputStream() override;

    bool start(int sampleRate, int channels, Source source) override;
    void stop() override;
    int64_t playedFrames() const override;
    void refill() override;
    void setEventInterval(int eventIntervalMs) override;
    // The tick for an event interval: its largest divisor from 10 to
    // LongestTickMs, else 10 ms. Every tick wakes the sound server's thread
    // as well as ours, so the fewer the better while the events stay on time.
    static int TickIntervalFor(int eventIntervalMs);
    static constexpr int LongestTickMs = 40;

    // How far the stream writes ahead of what is heard: four of the longest
    // ticks, so that a tick late by a busy machine still finds sound queued.
    static constexpr int BufferMilliseconds = 4 * LongestTickMs;

private:
    void pump();

    QAudioDevice device_;
    Source source_;
    std::unique_ptr<QAudioSink> sink_;
    QIODevice* io_ = nullptr;
    QTimer timer_;
    StepClock clock_;
    int frameBytes_ = 4;
    int rate_ = 44100;
    int64_t written_ = 0;
    mutable int64_t played_ = 0;
    std::vector<int16_t> scratch_;
};
