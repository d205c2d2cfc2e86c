#include "platform/devices/QtOutputStream.h"

#include <QAudioFormat>
#include <QAudioSink>
#include <QIODevice>

#include <algorithm>

QtOutputStream::QtOutputStream(QAudioDevice device)
    : device_(std::move(device))
{
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(TickIntervalFor(0));
    connect(&timer_, &QTimer::timeout, this, &QtOutputStream::pump);
}

QtOutputStream::~QtOutputStream()
{
    stop();
}

bool QtOutputStream::start(int sampleRate, int channels, Source source)
{
    stop();
    const QAudioFormat format = Int16PcmFormat(sampleRate, channels);
    if (!device_.isFormatSupported(format)) {
        errorText_ = QStringLiteral("The device does not play %1 Hz with %2 channels").arg(sampleRate).arg(channels);
        return false;
    }
    source_ = std::move(source);
    frameBytes_ = format.bytesPerFrame();
    rate_ = sampleRate;
    sink_ = std::make_unique<QAudioSink>(device_, format);
    sink_->setBufferSize(format.bytesForDuration(BufferMilliseconds * 1000));
    io_ = sink_->start();
    if (!io_ || sink_->error() != QAudio::NoError) {
        errorText_ = QStringLiteral("The output device could not be opened");
        sink_.reset();
        io_ = nullptr;
        return false;
    }
    written_ = 0;
    played_ = 0;
    clock_.start();
    timer_.start();
    pump();
    return true;
}

void QtOutputStream::stop()
{
    timer_.stop();
    if (sink_) {
        // reset() drops what the sound server still holds; stop() alone would
        // let the last buffer play out.
        sink_->reset();
        sink_->stop();
        sink_.reset();
    }
    io_ = nullptr;
}

int QtOutputStream::TickIntervalFor(int eventIntervalMs)
{
    for (int tick = LongestTickMs; tick > 10; --tick)
        if (eventIntervalMs > 0 && eventIntervalMs % tick == 0)
            return tick;
    return 10;
}

void QtOutputStream::setEventInterval(int eventIntervalMs)
{
    timer_.setInterval(TickIntervalFor(eventIntervalMs));
}

int64_t QtOutputStream::playedFrames() const
{
    if (!sink_)
        return played_;
    // What the sound server has not taken from the stream yet is not heard.
    const int64_t held = std::max<qsizetype>(0, sink_->bufferSize() - sink_->bytesFree()) / frameBytes_;
    // What it has taken may still wait in the device's own buffer: the sink's
    // processed time (on PulseAudio, what the server read minus the device
    // latency) counts that out, but runs ahead of the server while it has
    // not started reading. Each bound errs on the early side; the lower one
    // is the better.
    const int64_t processed = sink_->processedUSecs() * rate_ / 1'000'000;
    played_ = std::max(played_, std::min(written_ - held, processed));
    return played_;
}

void QtOutputStream::refill()
{
    if (!sink_ || !io_)
        return;
    const int64_t room = sink_->bytesFree() / frameBytes_;
    if (room <= 0)
        return;
    scratch_.resize(static_cast<size_t>(room * frameBytes_ / 2));
    const int64_t got = source_(scratch_.data(), room);
    if (got <= 0)
        return;
    const qint64 bytes = io_->write(reinterpret_cast<const char*>(scratch_.data()), got * frameBytes_);
    if (bytes > 0)
        written_ += bytes / frameBytes_;
}

void QtOutputStream::pump()
{
    refill();
    const qint64 elapsed = clock_.step();
    if (elapsed > 0)
        emit progressed(elapsed);
}
