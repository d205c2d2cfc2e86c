#pragma once
// A relay on 127.0.0.1 between a client library that only knows per-read
// time-outs (libcddb) and a server: every connection made to it is carried
// on to the server, and the whole exchange ends at a deadline, when the
// server has sent more than a given number of bytes, or when the owner stops
// it. Ending closes both sides, so the client's waiting read returns at once.
//
// The server's name is resolved on the relay's thread with a bound of its
// own, since a name look-up has no time-out of its own either. Sends never
// raise SIGPIPE.

#include <QString>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>

class BoundedTcpRelay {
public:
    using Clock = std::chrono::steady_clock;

    BoundedTcpRelay(std::string host, int port, Clock::time_point deadline, size_t replyLimit);
    // Stops the relay and waits for its thread.
    ~BoundedTcpRelay();
    BoundedTcpRelay(const BoundedTcpRelay&) = delete;
    BoundedTcpRelay& operator=(const BoundedTcpRelay&) = delete;

    // The port it listens on; 0 when it could not listen.
    int port() const { return port_; }
    // Ends the exchange at once; from any thread.
    void stop();
    // Why the relay ended the exchange ("" while it did not): time, size,
    // a server it could not reach, or a stop.
    QString endReason() const;

private:
    void run();
    void end(const QString& reason);

    const std::string host_;
    const int serverPort_;
    const Clock::time_point deadline_;
    const size_t replyLimit_;
    int listenFd_ = -1;
    int wakeRead_ = -1;
    int wakeWrite_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    mutable std::mutex reasonMutex_;
    QString reason_;
    std::thread thread_;
};
