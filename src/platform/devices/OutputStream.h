#pragma once
// One open stream to an output device. The stream pulls frames from its
// source as the device makes room, and counts the frames the device has
// actually played. All calls and signals stay on the thread that made it.

#include "platform/devices/AudioDeviceList.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class OutputStream : public QObject {
    Q_OBJECT
public:
    // Fills dst with up to maxFrames interleaved frames; returns how many.
    using Source = std::function<int64_t(int16_t* dst, int64_t maxFrames)>;

    // Opens the stream at the format; the played count starts at 0.
    virtual bool start(int sampleRate, int channels, Source source) = 0;
    // Closes the stream, dropping what the device still holds.
    virtual void stop() = 0;
    // Frames played since start.
    virtual int64_t playedFrames() const = 0;
    // The source has new frames: take them now rather than at the next tick.
    virtual void refill() = 0;
    // The owner's events come every eventIntervalMs of played time: a stream
    // that ticks on a timer of its own may tick less often, as long as its
    // ticks still fall on every event (a device on a virtual clock ignores it).
    virtual void setEventInterval(int eventIntervalMs) { Q_UNUSED(eventIntervalMs); }
    // The device went away and the stream waits for it to come back: nothing
    // is heard and the played count stands still meanwhile.
    virtual bool waitingForDevice() const { return false; }
    QString errorText() const { return errorText_; }

    // The stream for a device of the list.
    static std::unique_ptr<OutputStream> Create(const AudioDeviceEntry& entry);

signals:
    // The device clock moved on; sent from the stream's own timer.
    void progressed(qint64 elapsedMicroseconds);

protected:
    QString errorText_;
};
