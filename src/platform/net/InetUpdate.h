#pragma once
// The internet transfer control of the live update: one HTTP GET at a time,
// waited for in a local event loop so that the windows keep repainting.

#include <QObject>
#include <QString>

#include <memory>

class HttpGet;

class InetUpdate : public QObject {
    Q_OBJECT
public:
    // The body is untrusted outside input; anything longer counts as no text.
    static constexpr qint64 MaxBodyBytes = 64 * 1024;
    static constexpr int DefaultRequestTimeoutMs = 60 * 1000;
    // For a check nobody waits for (the automatic one at start-up): a
    // stalled server ends it soon.
    static constexpr int BackgroundRequestTimeoutMs = 10 * 1000;

    explicit InetUpdate(QObject* parent = nullptr);
    ~InetUpdate() override;

    // GETs an http or https address and returns the body as text (UTF-8).
    // An error status, a time-out, no connection, an oversized body, another
    // scheme, a call while a transfer runs or a Cancel give an empty text.
    QString OpenURL(const QString& address);
    // Stops the transfer in progress, if any; OpenURL then returns empty.
    void Cancel();
    bool StillExecuting() const { return running_; }

    // Our own member: the whole request must finish within this time.
    void setRequestTimeoutMs(int ms) { timeoutMs_ = ms; }
    int requestTimeoutMs() const { return timeoutMs_; }

private:
    // Made with the first transfer (HttpGetModule.h).
    std::unique_ptr<HttpGet> transfer_;
    bool running_ = false;
    int timeoutMs_ = DefaultRequestTimeoutMs;
};
