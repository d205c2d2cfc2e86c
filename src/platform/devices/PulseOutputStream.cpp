#include "platform/devices/PulseOutputStream.h"

#include "platform/devices/PulseConnection.h"

#include <pulse/stream.h>

#include <algorithm>

PulseOutputStream::PulseOutputStream(QByteArray deviceName)
    : deviceName_(std::move(deviceName))
{
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(TickIntervalFor(0));
    connect(&timer_, &QTimer::timeout, this, &PulseOutputStream::tick);
}

PulseOutputStream::~PulseOutputStream()
{
    stop();
}

bool PulseOutputStream::start(int sampleRate, int channels, Source source)
{
    stop();
    pa_sample_spec spec{};
    if (!Int16SampleSpec(sampleRate, channels, &spec)) {
        errorText_ = QStringLiteral("The device does not play %1 Hz with %2 channels").arg(sampleRate).arg(channels);
        return false;
    }
    std::shared_ptr<PulseConnection> connection = PulseConnection::ForThisThread(&errorText_);
    if (!connection)
        return false;
    rate_ = sampleRate;
    channels_ = channels;
    frameBytes_ = static_cast<int>(pa_frame_size(&spec));
    handedOut_ = 0;
    written_ = 0;
    played_ = 0;
    unheard_.clear();
    unheardFrom_ = 0;
    if (!openStream(std::move(connection)))
        return false;
    source_ = std::move(source);
    clock_.start();
    timer_.start();
    refill();
    return true;
}

bool PulseOutputStream::openStream(std::shared_ptr<PulseConnection> connection)
{
    pa_sample_spec spec{};
    Int16SampleSpec(rate_, channels_, &spec);
    stream_ = pa_stream_new(connection->context(), "Playback", &spec, nullptr);
    if (!stream_) {
        errorText_ = QStringLiteral("The output device could not be opened: %1").arg(connection->lastError());
        return false;
    }
    pa_buffer_attr buffer{};
    buffer.maxlength = static_cast<uint32_t>(-1);
    buffer.tlength = static_cast<uint32_t>(pa_usec_to_bytes(BufferMilliseconds * 1000ULL, &spec));
    buffer.prebuf = static_cast<uint32_t>(-1);
    buffer.minreq = static_cast<uint32_t>(pa_usec_to_bytes(LongestTickMs * 1000ULL, &spec));
    buffer.fragsize = static_cast<uint32_t>(-1);
    // The latency asked for is the whole way to the speaker, so that a change
    // of volume or equalizer is heard within the buffer's time on any device.
    const auto flags = static_cast<pa_stream_flags_t>(PA_STREAM_ADJUST_LATENCY | PA_STREAM_INTERPOLATE_TIMING
                                                      | PA_STREAM_AUTO_TIMING_UPDATE);
    pa_stream_set_underflow_callback(
        stream_, [](pa_stream*, void* self) { static_cast<PulseOutputStream*>(self)->ranDry(); }, this);
    const char* device = deviceName_.isEmpty() ? nullptr : deviceName_.constData();
    if (pa_stream_connect_playback(stream_, device, &buffer, flags, nullptr, nullptr) < 0
        || !connection->waitUntilReady(stream_)) {
        errorText_ = QStringLiteral("The output device could not be opened: %1").arg(connection->lastError());
        connection->endStream(stream_);
        return false;
    }
    connection_ = std::move(connection);
    base_ = written_;
    writtenSinceTrigger_ = 0;
    dry_ = false;
    return true;
}

void PulseOutputStream::stop()
{
    timer_.stop();
    release();
    lost_ = false;
    attempt_.reset();
    unheard_.clear();
}

void PulseOutputStream::release()
{
    // Taking the stream off the server drops what it still holds, also what
    // the device has queued: the sound ends at once.
    if (stream_)
        connection_->endStream(stream_);
    connection_.reset();
}

bool PulseOutputStream::streamGood() const
{
    return stream_ && pa_stream_get_state(stream_) == PA_STREAM_READY;
}

bool PulseOutputStream::streamGone() const
{
    return stream_ && !PA_STREAM_IS_GOOD(pa_stream_get_state(stream_));
}

int PulseOutputStream::TickIntervalFor(int eventIntervalMs)
{
    for (int tick = LongestTickMs; tick > 10; --tick)
        if (eventIntervalMs > 0 && eventIntervalMs % tick == 0)
            return tick;
    return 10;
}

void PulseOutputStream::setEventInterval(int eventIntervalMs)
{
    timer_.setInterval(TickIntervalFor(eventIntervalMs));
}

int64_t PulseOutputStream::serverTimeFrames() const
{
    pa_usec_t time = 0;
    if (!streamGood() || pa_stream_get_time(stream_, &time) != 0)
        return -1;
    return base_ + static_cast<int64_t>(time * static_cast<uint64_t>(rate_) / 1'000'000);
}

int64_t PulseOutputStream::playedFrames() const
{
    int64_t frames = serverTimeFrames();
    // A stream that ran dry stands still on the server's clock, short by what
    // the device still held: that plays out in real time.
    if (dry_)
        frames = dryFrames_ + sinceDry_.nsecsElapsed() * rate_ / 1'000'000'000;
    // Interpolated between the server's reports, the time may run past
    // what was written or step back a little.
    played_ = std::max(played_, std::min(frames, written_));
    return played_;
}

void PulseOutputStream::ranDry()
{
    dryFrames_ = std::max(played_, serverTimeFrames());
    sinceDry_.start();
    dry_ = true;
}

void PulseOutputStream::refill()
{
    if (!streamGood())
        return;
    // The room the server has told of arrives with its messages.
    connection_->step();
    write();
    connection_->send();
}

void PulseOutputStream::write()
{
    if (!streamGood())
        return;
    const size_t room = pa_stream_writable_size(stream_);
    if (room == static_cast<size_t>(-1))
        return;
    const int64_t frames = static_cast<int64_t>(room) / frameBytes_;
    if (frames <= 0)
        return;
    scratch_.resize(static_cast<size_t>(frames * channels_));
    const int64_t again = std::min(frames, handedOut_ - written_);
    const auto againFrom = unheard_.begin() + static_cast<std::ptrdiff_t>((written_ - unheardFrom_) * channels_);
    std::copy_n(againFrom, again * channels_, scratch_.begin());
    int64_t taken = 0;
    if (again < frames) {
        int16_t* fresh = scratch_.data() + again * channels_;
        taken = std::clamp<int64_t>(source_(fresh, frames - again), 0, frames - again);
        // Kept before it is written: a write the server no longer takes is
        // made again on the next server.
        unheard_.insert(unheard_.end(), fresh, fresh + taken * channels_);
        handedOut_ += taken;
    }
    const int64_t got = again + taken;
    if (got > 0 && pa_stream_write(stream_, scratch_.data(), static_cast<size_t>(got * frameBytes_), nullptr, 0,
                                   PA_SEEK_RELATIVE) == 0) {
        if (dry_) {
            // What ran dry has all been heard by now, or soon; the count
            // goes on from the server's clock once it plays again.
            playedFrames();
            dry_ = false;
        }
        written_ += got;
        writtenSinceTrigger_ += got;
    }
    // The server waits for a full buffer before it starts (and again after
    // running dry); when the source has no more for now, what is queued is
    // all there is, so it is played at once.
    if (got < frames && writtenSinceTrigger_ > 0) {
        if (pa_operation* o = pa_stream_trigger(stream_, nullptr, nullptr))
            pa_operation_unref(o);
        writtenSinceTrigger_ = 0;
    }
}

void PulseOutputStream::forgetHeard()
{
    const int64_t heard = std::min(playedFrames(), written_);
    if (heard <= unheardFrom_)
        return;
    unheard_.erase(unheard_.begin(), unheard_.begin() + static_cast<std::ptrdiff_t>((heard - unheardFrom_) * channels_));
    unheardFrom_ = heard;
}

void PulseOutputStream::serverLost()
{
    // The count stops at what was heard last; from there on everything is
    // written again to the next server.
    forgetHeard();
    release();
    dry_ = false;
    written_ = played_;
    lost_ = true;
    sinceLost_.start();
    retryDelayMs_ = FirstRetryMs;
    nextTryMs_ = retryDelayMs_;
}

void PulseOutputStream::tryToResume()
{
    if (!attempt_) {
        const qint64 now = sinceLost_.elapsed();
        if (now < nextTryMs_)
            return;
        retryDelayMs_ = std::min(retryDelayMs_ * 2, LongestRetryMs);
        nextTryMs_ = now + retryDelayMs_;
        attempt_ = PulseConnection::BeginForThisThread();
        if (!attempt_)
            return;
    }
    attempt_->step();
    if (attempt_->connecting())
        return;
    std::shared_ptr<PulseConnection> connection = std::move(attempt_);
    // A server that refused the connection or the stream (its sink not back
    // yet) is asked again after the delay.
    if (!connection->ready() || !openStream(std::move(connection)))
        return;
    lost_ = false;
    refill();
}

void PulseOutputStream::tick()
{
    if (lost_) {
        tryToResume();
    } else {
        refill();
        if (streamGone())
            serverLost();
        else
            forgetHeard();
    }
    const qint64 elapsed = clock_.step();
    if (elapsed > 0)
        emit progressed(elapsed);
}
