#pragma once
// The player's connection to the sound server (PulseAudio, or PipeWire's
// PulseAudio service), over a plain libpulse main loop that runs no thread of
// its own: the streams step it from their own timers. The server's messages
// wait in the socket until the next step, so they cost no wake-up of their
// own, and no lock is needed. One connection per thread; all its calls stay
// on that thread.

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
    static PulseConnection* ForThisThread(QString* error);

    pa_context* context() const { return context_; }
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
    bool connect(QString* error);
    bool ready() const;

    pa_mainloop* loop_ = nullptr;
    pa_context* context_ = nullptr;
};

// The 16-bit sample spec of rate and channels, in spec; false when the server
// cannot carry that rate or that many channels.
bool Int16SampleSpec(int sampleRate, int channels, pa_sample_spec* spec);
