#pragma once
// An output on a desktop device through the sound server's own client
// library. One timer on the owner's thread does all the work: each tick
// reads the server's messages, tops the server's buffer up and reports the
// time. It ticks as seldom as the owner's event interval allows (each of its
// events falls on a tick, at most LongestTickMs apart), since every tick
// wakes the program, and the server holds a few ticks of sound, so that a
// tick late by a busy machine still finds sound queued.
//
// The played count is the server's own playback time of the stream: what it
// has played to the device, less what the device still holds.

#include "platform/devices/OutputStream.h"
#include "platform/devices/StepClock.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QTimer>

#include <vector>

class PulseConnection;
struct pa_stream;

class PulseOutputStream : public OutputStream {
    Q_OBJECT
public:
    // deviceName: the server's name of the sink; empty for the server's default.
    explicit PulseOutputStream(QByteArray deviceName);
    ~PulseOutputStream() override;

    bool start(int sampleRate, int channels, Source source) override;
    void stop() override;
    int64_t playedFrames() const override;
    void refill() override;
    void setEventInterval(int eventIntervalMs) override;

    // The tick for an event interval: its largest divisor from 10 to
    // LongestTickMs, else 10 ms.
    static int TickIntervalFor(int eventIntervalMs);
    static constexpr int LongestTickMs = 80;
    // What the server holds ahead of what is heard.
    static constexpr int BufferMilliseconds = 3 * LongestTickMs;

private:
    void tick();
    // Writes what the source has, up to the room the server has told of.
    void write();
    bool streamGood() const;
    // The server's playback time in frames; -1 when it has not told it yet.
    int64_t serverTimeFrames() const;
    void ranDry();
    void release();

    QByteArray deviceName_;
    PulseConnection* connection_ = nullptr;
    pa_stream* stream_ = nullptr;
    Source source_;
    QTimer timer_;
    StepClock clock_;
    int frameBytes_ = 4;
    int rate_ = 44100;
    int64_t written_ = 0;
    // Frames written since the server was last told to start playing.
    int64_t writtenSinceTrigger_ = 0;
    mutable int64_t played_ = 0;
    // The server ran out of sound at dryFrames_ of its time, sinceDry_ ago.
    bool dry_ = false;
    int64_t dryFrames_ = 0;
    QElapsedTimer sinceDry_;
    std::vector<int16_t> scratch_;
};
