/*
 * Keeps one libpulse connection per thread in a thread-local slot and drives its main loop by
 * hand. begin reuses a connection that is ready or still connecting, or replaces it with a fresh
 * one; ForThisThread then steps the loop until the server answers. Streams hold their connection
 * by shared_ptr, so a replaced connection lives on until its last stream has ended through
 * endStream. The loop is stepped without waiting by step and send, or against a deadline by
 * waitUntil.
 */
#include "platform/devices/PulseConnection.h"

#include <pulse/context.h>
#include <pulse/error.h>
#include <pulse/mainloop.h>
#include <pulse/stream.h>

#include <QElapsedTimer>

#include <algorithm>

PulseConnection::PulseConnection()
    : loop_(pa_mainloop_new())
{
}

PulseConnection::~PulseConnection()
{
    // The context is made from the loop's API, so it has to go before the loop is freed.
    if (context_) {
        pa_context_disconnect(context_);
        pa_context_unref(context_);
    }
    if (loop_)
        pa_mainloop_free(loop_);
}

namespace {

std::shared_ptr<PulseConnection>& ThreadConnection()
{
    thread_local std::shared_ptr<PulseConnection> connection;
    return connection;
}

}

std::shared_ptr<PulseConnection> PulseConnection::ForThisThread(QString* error)
{
    std::shared_ptr<PulseConnection> connection = begin(error);
    if (!connection || connection->ready())
        return connection;
    const bool answered = connection->waitUntil([&connection] { return !connection->connecting(); }, AnswerTimeoutMs);
    if (connection->ready())
        return connection;
    *error = answered ? QStringLiteral("The sound server refused the connection: %1").arg(connection->lastError())
                      : QStringLiteral("The sound server did not answer");
    // Clearing the thread's slot makes the next call start a new connection rather than return
    // this failed one.
    if (ThreadConnection() == connection)
        ThreadConnection().reset();
    return nullptr;
}

std::shared_ptr<PulseConnection> PulseConnection::BeginForThisThread()
{
    QString ignored;
    return begin(&ignored);
}

std::shared_ptr<PulseConnection> PulseConnection::begin(QString* error)
{
    std::shared_ptr<PulseConnection>& current = ThreadConnection();
    if (current && (current->ready() || current->connecting()))
        return current;
    current.reset();
    // Made with new because the constructor is private. Any holder of the previous connection
    // keeps it alive through its own shared_ptr.
    std::shared_ptr<PulseConnection> fresh(new PulseConnection);
    // On failure the slot stays empty, so the next call tries again.
    if (!fresh->beginConnect(error))
        return nullptr;
    current = fresh;
    return current;
}

bool PulseConnection::ready() const
{
    return context_ && pa_context_get_state(context_) == PA_CONTEXT_READY;
}

bool PulseConnection::connecting() const
{
    if (!context_)
        return false;
    const pa_context_state_t state = pa_context_get_state(context_);
    // True while connecting, authorizing or setting the name.
    return PA_CONTEXT_IS_GOOD(state) && state != PA_CONTEXT_READY;
}

bool PulseConnection::beginConnect(QString* error)
{
    if (!loop_) {
        *error = QStringLiteral("The sound server could not be reached");
        return false;
    }
    context_ = pa_context_new(pa_mainloop_get_api(loop_), "Tunemill");
    // A null server name means the desktop's own (PULSE_SERVER, or the
    // session's socket).
    if (!context_ || pa_context_connect(context_, nullptr, PA_CONTEXT_NOFLAGS, nullptr) < 0) {
        *error = QStringLiteral("The sound server could not be reached: %1")
                     .arg(QString::fromUtf8(pa_strerror(context_ ? pa_context_errno(context_) : PA_ERR_INTERNAL)));
        return false;
    }
    return true;
}

void PulseConnection::step()
{
    // An iteration that runs deferred work (sending what was written) reads
    // nothing from the socket, so step until the loop has nothing left, with
    // a bound: what stays waits for the next step.
    for (int i = 0; i < 8 && pa_mainloop_iterate(loop_, 0, nullptr) > 0; ++i) {
    }
}

void PulseConnection::send()
{
    pa_mainloop_iterate(loop_, 0, nullptr);
}

bool PulseConnection::waitUntilReady(pa_stream* stream)
{
    return waitUntil([stream] { return pa_stream_get_state(stream) != PA_STREAM_CREATING; }, AnswerTimeoutMs)
           && pa_stream_get_state(stream) == PA_STREAM_READY;
}

QString PulseConnection::lastError() const
{
    return QString::fromUtf8(pa_strerror(pa_context_errno(context_)));
}

void PulseConnection::endStream(pa_stream*& stream)
{
    if (!stream)
        return;
    // Only a ready stream is disconnected and waited for; one that failed or is still being made
    // is just released.
    if (pa_stream_get_state(stream) == PA_STREAM_READY) {
        pa_stream_disconnect(stream);
        waitUntil([stream] { return pa_stream_get_state(stream) != PA_STREAM_READY; }, AnswerTimeoutMs);
    }
    pa_stream_unref(stream);
    stream = nullptr;
}

bool PulseConnection::waitUntil(const std::function<bool()>& done, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        const qint64 left = timeoutMs - clock.elapsed();
        if (left <= 0)
            return false;
        // Each poll waits at most 50 ms (the argument is in microseconds), so the deadline is
        // checked at least that often. A loop error ends the wait with whatever done() reports at
        // that moment.
        if (pa_mainloop_prepare(loop_, static_cast<int>(std::min<qint64>(left, 50)) * 1000) < 0
            || pa_mainloop_poll(loop_) < 0 || pa_mainloop_dispatch(loop_) < 0)
            return done();
    }
    return true;
}

bool Int16SampleSpec(int sampleRate, int channels, pa_sample_spec* spec)
{
    // Channels are bounded before the narrowing to uint8_t, so 300 channels are refused rather
    // than wrapping to 44.
    if (sampleRate <= 0 || channels <= 0 || channels > static_cast<int>(PA_CHANNELS_MAX))
        return false;
    *spec = {PA_SAMPLE_S16LE, static_cast<uint32_t>(sampleRate), static_cast<uint8_t>(channels)};
    return pa_sample_spec_valid(spec) != 0;
}
