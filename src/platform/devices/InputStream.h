#pragma once
// One open stream from an input device. The recorder takes what the device has
// captured on each progress tick, and once more before it stops.

#include "platform/devices/AudioDeviceList.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class InputStream : public QObject {
    Q_OBJECT
public:
    virtual bool start(int sampleRate, int channels) = 0;
    virtual void stop() = 0;
    // Appends the frames captured since the last call to out (interleaved).
    virtual void takeCaptured(std::vector<int16_t>& out) = 0;
    // The device's own gain, 0..1; devices without one ignore it.
    virtual void setGain(double) {}
    QString errorText() const { return errorText_; }

    static std::unique_ptr<InputStream> Create(const AudioDeviceEntry& entry);

signals:
    void progressed(qint64 elapsedMicroseconds);
    // The device or its server went away: nothing more is captured, what was
    // captured before has been handed over, and errorText says what happened.
    // Sent from the stream's own timer, once.
    void lost();

protected:
    QString errorText_;
};
