#include "platform/devices/QtOutputStream.h"

#include <QAudioFormat>
#include <QAudioSink>
#include <QIODevice>

#include <algorithm>

QtOutputStream::QtOutputStream(QAudioDevice device)
    : device_(std::move(device))
{
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(10);
    connect(&timer_, &QTimer::timeout, this, &QtOutputStream::pump);
}

QtOutputStream::~QtOutputStream()
{
    stop();
}

bool QtOutputStream::start(int sampleRate, int channels, Source source)
{
    stop();
    QAudioFormat format;
    format.setSampleRate(sampleRate);
    format.setChannelCount(channels);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!device_.isFormatSupported(format)) {
        errorText_ = QStringLiteral("The device does not play %1 Hz with %2 channels").arg(sampleRate).arg(channels);
        return false;
    }
    source_ = std::move(source);
    frameBytes_ = format.bytesPerFrame();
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
    clockDelivered_ = 0;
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

int64_t QtOutputStream::playedFrames() const
{
    if (!sink_)
        return played_;
    const int64_t held = std::max<qsizetype>(0, sink_->bufferSize() - sink_->bytesFree()) / frameBytes_;
    played_ = std::max(played_, written_ - held);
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
    const qint64 now = clock_.nsecsElapsed() / 1000;
    const qint64 elapsed = now - clockDelivered_;
    clockDelivered_ = now;
    if (elapsed > 0)
        emit progressed(elapsed);
}
