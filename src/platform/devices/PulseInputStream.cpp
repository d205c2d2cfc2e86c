/*
 * Records from a sound-server source. start opens a record stream on the thread's connection and
 * starts a 10 ms timer. Each tick reports elapsed time through progressed, and the owner then
 * calls takeCaptured, which steps the connection, drains the server's pieces into partial_ and
 * hands over whole frames scaled by the gain. When the stream dies, the next tick records the
 * error, stops and emits lost.
 */
#include "platform/devices/PulseInputStream.h"

#include "platform/devices/NullInputStream.h"
#include "platform/devices/PulseConnection.h"

#include <pulse/stream.h>

#include <algorithm>

std::unique_ptr<InputStream> InputStream::Create(const AudioDeviceEntry& entry)
{
    if (entry.isNull)
        return std::make_unique<NullInputStream>();
    // The device list's ids are the sound server's names of its sources.
    return std::make_unique<PulseInputStream>(entry.id);
}

PulseInputStream::PulseInputStream(QByteArray deviceName)
    : deviceName_(std::move(deviceName))
{
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(FragmentMilliseconds);
    connect(&timer_, &QTimer::timeout, this, &PulseInputStream::tick);
}

PulseInputStream::~PulseInputStream()
{
    stop();
}

bool PulseInputStream::start(int sampleRate, int channels)
{
    // Restarting releases any earlier stream and connection first.
    stop();
    pa_sample_spec spec{};
    if (!Int16SampleSpec(sampleRate, channels, &spec)) {
        errorText_ = QStringLiteral("The device does not record %1 Hz with %2 channels").arg(sampleRate).arg(channels);
        return false;
    }
    // Waits up to three seconds for a server that is still connecting.
    connection_ = PulseConnection::ForThisThread(&errorText_);
    if (!connection_)
        return false;
    stream_ = pa_stream_new(connection_->context(), "Recording", &spec, nullptr);
    if (!stream_) {
        errorText_ = QStringLiteral("The input device could not be opened: %1").arg(connection_->lastError());
        return false;
    }
    frameBytes_ = static_cast<int>(pa_frame_size(&spec));
    pa_buffer_attr buffer{};
    buffer.maxlength = static_cast<uint32_t>(-1);
    buffer.tlength = static_cast<uint32_t>(-1);
    buffer.prebuf = static_cast<uint32_t>(-1);
    buffer.minreq = static_cast<uint32_t>(-1);
    // Asks the server for 10 ms pieces, which at 44100 Hz stereo is 441 frames or 1764 bytes; the
    // other fields keep the server's defaults.
    buffer.fragsize = static_cast<uint32_t>(pa_usec_to_bytes(FragmentMilliseconds * 1000ULL, &spec));
    const char* device = deviceName_.isEmpty() ? nullptr : deviceName_.constData();
    if (pa_stream_connect_record(stream_, device, &buffer, PA_STREAM_ADJUST_LATENCY) < 0
        || !connection_->waitUntilReady(stream_)) {
        errorText_ = QStringLiteral("The input device could not be opened: %1").arg(connection_->lastError());
        // Ends the stream and drops the connection, leaving the object as it was before start.
        release();
        return false;
    }
    partial_.clear();
    clock_.start();
    timer_.start();
    return true;
}

void PulseInputStream::stop()
{
    timer_.stop();
    release();
}

void PulseInputStream::release()
{
    // The stream is ended on the connection it was opened on, which the shared_ptr keeps alive
    // even if the thread has since moved to a new one.
    if (stream_)
        connection_->endStream(stream_);
    connection_.reset();
}

bool PulseInputStream::streamGood() const
{
    return stream_ && pa_stream_get_state(stream_) == PA_STREAM_READY;
}

bool PulseInputStream::streamGone() const
{
    return stream_ && !PA_STREAM_IS_GOOD(pa_stream_get_state(stream_));
}

void PulseInputStream::takeCaptured(std::vector<int16_t>& out)
{
    if (!streamGood())
        return;
    // What the server has sent arrives with its messages.
    connection_->step();
    while (pa_stream_readable_size(stream_) > 0) {
        const void* data = nullptr;
        size_t bytes = 0;
        if (pa_stream_peek(stream_, &data, &bytes) < 0 || bytes == 0)
            break;
        // A hole (no data, a length) holds nothing to keep.
        if (data)
            partial_.append(static_cast<const char*>(data), static_cast<qsizetype>(bytes));
        pa_stream_drop(stream_);
    }
    // Only whole frames are handed over: with 1766 bytes and 4-byte frames, 1764 bytes (882
    // samples) go out and 2 bytes wait for the next call.
    const qsizetype whole = partial_.size() / frameBytes_ * frameBytes_;
    const auto* samples = reinterpret_cast<const int16_t*>(partial_.constData());
    const size_t first = out.size();
    out.insert(out.end(), samples, samples + whole / 2);
    // Only the samples just added are scaled, and the cast truncates toward zero.
    if (gain_ < 1.0)
        std::for_each(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(),
                      [this](int16_t& s) { s = static_cast<int16_t>(s * gain_); });
    partial_.remove(0, whole);
}

void PulseInputStream::setGain(double gain)
{
    gain_ = std::clamp(gain, 0.0, 1.0);
}

void PulseInputStream::tick()
{
    const qint64 elapsed = clock_.step();
    if (elapsed > 0)
        emit progressed(elapsed);
    // The owner takes what was captured on progressed, which reads the
    // server's messages, and with them the news of a stream it dropped.
    if (streamGone()) {
        // The error text is read before stop, because stop drops the connection that lastError
        // needs.
        errorText_ = QStringLiteral("The input was lost (%1)").arg(connection_->lastError());
        // The stream is stopped before lost is emitted, so handlers see a stream that is already
        // closed.
        stop();
        emit lost();
    }
}
