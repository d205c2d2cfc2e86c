#pragma once
// An input from a desktop device through the sound server's own client
// library, on the thread's connection that playback uses too. A 10 ms timer
// reports the time; what the server has captured is taken on each report.
// The gain scales the captured samples, so that a device without a mixer
// line of its own still has a recording level. A stream the server drops
// (the server went away, or the source) ends itself and says so (lost).

#include "platform/devices/InputStream.h"
#include "platform/devices/StepClock.h"

#include <QByteArray>
#include <QTimer>

#include <memory>

class PulseConnection;
struct pa_stream;

class PulseInputStream : public InputStream {
    Q_OBJECT
public:
    // deviceName: the server's name of the source; empty for the server's default.
    explicit PulseInputStream(QByteArray deviceName);
    ~PulseInputStream() override;

    bool start(int sampleRate, int channels) override;
    void stop() override;
    void takeCaptured(std::vector<int16_t>& out) override;
    void setGain(double gain) override;

    // How much the server gathers before it hands a piece over.
    static constexpr int FragmentMilliseconds = 10;

private:
    void tick();
    bool streamGood() const;
    bool streamGone() const;
    void release();

    QByteArray deviceName_;
    std::shared_ptr<PulseConnection> connection_;
    pa_stream* stream_ = nullptr;
    QTimer timer_;
    StepClock clock_;
    double gain_ = 1.0;
    QByteArray partial_;  // captured bytes short of a whole frame
    int frameBytes_ = 4;
};
