#pragma once
// An input from a desktop device through Qt Multimedia's QAudioSource
// (PulseAudio or PipeWire), read in push mode on a 10 ms timer.

#include "platform/devices/InputStream.h"

#include <QAudioDevice>
#include "platform/devices/StepClock.h"

#include <QTimer>

#include <memory>

class QAudioSource;
class QIODevice;

class QtInputStream : public InputStream {
    Q_OBJECT
public:
    explicit QtInputStream(QAudioDevice device);
    ~QtInputStream() override;

    bool start(int sampleRate, int channels) override;
    void stop() override;
    void takeCaptured(std::vector<int16_t>& out) override;
    void setGain(double gain) override;

private:
    void tick();

    QAudioDevice device_;
    std::unique_ptr<QAudioSource> source_;
    QIODevice* io_ = nullptr;
    QTimer timer_;
    StepClock clock_;
    double gain_ = 1.0;
    QByteArray partial_;  // an incomplete frame left by the last read
    int frameBytes_ = 4;
};
