/*
 * Builds capture streams: a null device entry gets a NullInputStream, any other a QtInputStream
 * over its Qt audio device. start opens a QAudioSource in 16-bit PCM at the asked rate and
 * channels with the stored gain, then starts a 10 ms timer whose ticks only report elapsed time.
 * The owner pulls the captured bytes through takeCaptured, which hands over whole frames and
 * carries a trailing partial frame to the next call.
 */
#include "platform/devices/QtInputStream.h"

#include "platform/devices/NullInputStream.h"

#include <QAudioFormat>
#include <QAudioSource>
#include <QIODevice>

std::unique_ptr<InputStream> InputStream::Create(const AudioDeviceEntry& entry)
{
    if (entry.isNull)
        return std::make_unique<NullInputStream>();
    return std::make_unique<QtInputStream>(entry.device);
}

QtInputStream::QtInputStream(QAudioDevice device)
    : device_(std::move(device))
{
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(10);
    connect(&timer_, &QTimer::timeout, this, &QtInputStream::tick);
}

QtInputStream::~QtInputStream()
{
    stop();
}

bool QtInputStream::start(int sampleRate, int channels)
{
    // Any running source is torn down first, so a second start reopens with the new format.
    stop();
    const QAudioFormat format = Int16PcmFormat(sampleRate, channels);
    if (!device_.isFormatSupported(format)) {
        errorText_ = QStringLiteral("The device does not record %1 Hz with %2 channels").arg(sampleRate).arg(channels);
        return false;
    }
    frameBytes_ = format.bytesPerFrame();
    source_ = std::make_unique<QAudioSource>(device_, format);
    // The gain is applied before starting, so a setGain made while stopped takes effect here.
    source_->setVolume(gain_);
    io_ = source_->start();
    if (!io_ || source_->error() != QAudio::NoError) {
        errorText_ = QStringLiteral("The input device could not be opened");
        source_.reset();
        io_ = nullptr;
        return false;
    }
    // Cleared so that bytes left from a previous run do not prefix the new capture.
    partial_.clear();
    clock_.start();
    timer_.start();
    return true;
}

void QtInputStream::stop()
{
    timer_.stop();
    if (source_) {
        source_->stop();
        source_.reset();
    }
    io_ = nullptr;
}

void QtInputStream::takeCaptured(std::vector<int16_t>& out)
{
    if (!io_)
        return;
    partial_ += io_->readAll();
    // Example: with 4-byte stereo frames and 10 bytes gathered, whole is 8, so 4 samples are
    // appended and 2 bytes stay for the next read.
    const qsizetype whole = partial_.size() / frameBytes_ * frameBytes_;
    const auto* samples = reinterpret_cast<const int16_t*>(partial_.constData());
    out.insert(out.end(), samples, samples + whole / 2);
    partial_.remove(0, whole);
}

void QtInputStream::setGain(double gain)
{
    gain_ = gain;
    if (source_)
        source_->setVolume(gain_);
}

void QtInputStream::tick()
{
    // Two ticks within the same microsecond give zero, and then nothing is emitted.
    const qint64 elapsed = clock_.step();
    if (elapsed > 0)
        emit progressed(elapsed);
}
