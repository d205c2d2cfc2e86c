#pragma once
// The player's connection to the sound server (PulseAudio, or PipeWire's
// PulseAudio service), over a plain libpulse main loop that runs no thread of
// its own: the streams step it from their own timers. The server's messages
// wait in the socket until the next step, so they cost no wake-up of their
// own, and no lock is needed. One connection per thread; all its calls stay
// on that thread.
//
// The thread keeps its current connection, and each stream holds the one it
// was opened on: when the server goes away the thread makes a new connection,
// while a stream of the old one still ends there safely.

#include <QString>

#include <functional>
#include <memory>

struct pa_context;
struct pa_mainloop;
struct pa_sample_spec;
struct pa_stream;

class PulseConnection {
public:
    ~PulseConnection();
    PulseConnection(const PulseConnection&) = delete;
    PulseConnection& operator=(const PulseConnection&) = delete;

    // The thread's connection, made on first use and made again when the
    // server has gone away since; null when no server answers (error says why).
    static std::shared_ptr<PulseConnection> ForThisThread(QString* error);
    // The same without waiting for the server: the thread's connection when
    // it is ready or still being made, else a new one whose connecting has
    // begun; null when not even that could begin. The caller steps it and
    // asks ready() and connecting().
    static std::shared_ptr<PulseConnection> BeginForThisThread();

    pa_context* context() const { return context_; }
    bool ready() const;
    // Still on its way to ready: neither ready nor failed.
    bool connecting() const;
    // Sends what is queued and handles what has arrived, without waiting.
    void step();
    // Sends what is queued, without waiting: one iteration of the loop,
    // which runs the deferred writes and leaves what has arrived for the
    // next step.
    void send();
    // Steps the loop, waiting for the server, until done() holds or
    // timeoutMs has passed; returns done().
    bool waitUntil(const std::function<bool()>& done, int timeoutMs);

    // Waits for a stream just connected to become ready: false when the
    // server refused it or did not answer within AnswerTimeoutMs.
    bool waitUntilReady(pa_stream* stream);
    // The server's last error, as text.
    QString lastError() const;
    // Takes a stream off the server, waiting for it to go, and lets it go;
    // stream is null after. Whatever the stream still held is dropped.
    void endStream(pa_stream*& stream);

    // How long a caller waits for the server to answer a connection or a stream.
    static constexpr int AnswerTimeoutMs = 3000;

private:
    PulseConnection();
    // The thread's connection when it is ready or being made, else a new one
    // whose connecting has begun (null when that failed, error says why).
    static std::shared_ptr<PulseConnection> begin(QString* error);
    bool beginConnect(QString* error);

    pa_mainloop* loop_ = nullptr;
    pa_context* context_ = nullptr;
};

// The 16-bit sample spec of rate and channels, in spec; false when the server
// cannot carry that rate or that many channels.
bool Int16SampleSpec(int sampleRate, int channels, pa_sample_spec* spec);
