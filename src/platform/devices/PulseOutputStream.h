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
//
// When the server goes away (a restart, a crash) or takes the stream off,
// the count stands still at what was heard last, and the stream connects
// again, first after FirstRetryMs and then twice as long each time up to
// LongestRetryMs, for as long as it is not stopped. On the server that
// answers it opens a new stream and goes on from the frame that was heard
// last: what the old server held unheard is written again before anything
// new is taken from the source.

#include "platform/devices/OutputStream.h"
#include "platform/devices/StepClock.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QTimer>

#include <memory>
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
    bool waitingForDevice() const override { return lost_; }

    // The tick for an event interval: its largest divisor from 10 to
    // LongestTickMs, else 10 ms.
    static int TickIntervalFor(int eventIntervalMs);
    static constexpr int LongestTickMs = 80;
    // What the server holds ahead of what is heard.
    static constexpr int BufferMilliseconds = 3 * LongestTickMs;
    static constexpr int FirstRetryMs = 100;
    static constexpr int LongestRetryMs = 2000;

private:
    void tick();
    // A new stream on connection, its first frame counted as written_;
    // false (errorText_ says why) when the server refused it.
    bool openStream(std::shared_ptr<PulseConnection> connection);
    // Writes what is still unheard from an earlier stream, then what the
    // source has, up to the room the server has told of.
    void write();
    bool streamGood() const;
    bool streamGone() const;
    // The server's playback time in frames; -1 when it has not told it yet.
    int64_t serverTimeFrames() const;
    void ranDry();
    // Lets the frames heard by now go from what is kept to be written again.
    void forgetHeard();
    void serverLost();
    // One step of connecting again, and the new stream once the server answers.
    void tryToResume();
    void release();

    QByteArray deviceName_;
    std::shared_ptr<PulseConnection> connection_;
    pa_stream* stream_ = nullptr;
    Source source_;
    QTimer timer_;
    StepClock clock_;
    int frameBytes_ = 4;
    int rate_ = 44100;
    int channels_ = 2;
    // Counts in frames since start: taken from the source, written to the
    // server (the same but after the server went), and the count at which
    // the current stream began.
    int64_t handedOut_ = 0;
    int64_t written_ = 0;
    int64_t base_ = 0;
    // Frames written since the server was last told to start playing.
    int64_t writtenSinceTrigger_ = 0;
    mutable int64_t played_ = 0;
    // The frames from unheardFrom_ to handedOut_, kept until they are heard.
    std::vector<int16_t> unheard_;
    int64_t unheardFrom_ = 0;
    // The server ran out of sound at dryFrames_ of its time, sinceDry_ ago.
    bool dry_ = false;
    int64_t dryFrames_ = 0;
    QElapsedTimer sinceDry_;
    // The server went away sinceLost_ ago; the next try to connect is due at
    // nextTryMs_ of that time, retryDelayMs_ after the last one.
    bool lost_ = false;
    QElapsedTimer sinceLost_;
    qint64 nextTryMs_ = 0;
    int retryDelayMs_ = FirstRetryMs;
    std::shared_ptr<PulseConnection> attempt_;
    std::vector<int16_t> scratch_;
};
