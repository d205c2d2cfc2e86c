#pragma once
// An output that plays into nothing at the pace of the virtual clock. It holds
// 40 ms ahead, as a sound card's buffer would, so that a stop or reset really
// drops frames and "played" trails "taken" as it does on a device.

#include "platform/devices/OutputStream.h"

#include <vector>

class NullOutputStream : public OutputStream {
    Q_OBJECT
public:
    static constexpr int BufferMilliseconds = 40;

    ~NullOutputStream() override;
    bool start(int sampleRate, int channels, Source source) override;
    void stop() override;
    int64_t playedFrames() const override { return played_; }
    void refill() override;

private:
    void onTick(qint64 elapsedMicroseconds);

    Source source_;
    int sampleRate_ = 44100;
    int channels_ = 2;
    bool running_ = false;
    qint64 clockMicroseconds_ = 0;
    int64_t clockFrames_ = 0;
    int64_t buffered_ = 0;
    int64_t played_ = 0;
    std::vector<int16_t> scratch_;
};
