#pragma once
// A relay on 127.0.0.1 between a client library that only knows per-read
// time-outs (libcddb) and a server: every connection made to it is carried
// on to the server, and the whole exchange ends at one deadline, when the
// server has sent more than a given number of bytes, or when the owner stops
// it. Ending closes both sides, so the client's waiting read returns at once.
//
// Every wait of the relay (the server's name, the connection, the transfer)
// ends at that deadline: a name look-up has no time-out of its own, so it
// runs in the background and is left when the time is up. Sends never raise
// SIGPIPE.
//
// One thread, owned by the relay: started by the constructor, stopped and
// joined by the destructor.

#include <QString>

#include <chrono>
#include <cstddef>
#include <functional>
#include <mutex>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

struct addrinfo;

class BoundedTcpRelay {
public:
    using Clock = std::chrono::steady_clock;

    // onEnd, when given, runs on the relay's thread as soon as the relay
    // ends the exchange by itself (not on a stop), with the reason: the
    // owner learns it then, though the client may still be digesting what
    // it was sent before.
    BoundedTcpRelay(std::string host, int port, Clock::time_point deadline, size_t replyLimit,
                    std::function<void(const QString& reason)> onEnd = {});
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
    struct Link {
        int client;
        int server;
    };

    void run();
    void end(const QString& reason);
    // Each wait below ends at the deadline or a stop (false).
    bool goesOn();
    int msLeft() const;
    bool waitFor(int fd, short events);
    bool sendAll(int fd, const char* data, size_t size);
    addrinfo* resolve();
    int connectToServer(addrinfo* addresses);
    void carry(addrinfo* addresses);
    // Carries what came in on one side of the link to its other side; false
    // once the server has sent more than the limit.
    bool pump(Link& link, bool fromServer);

    const std::string host_;
    const int serverPort_;
    const Clock::time_point deadline_;
    const size_t replyLimit_;
    const std::function<void(const QString&)> onEnd_;
    int listenFd_ = -1;
    int wakeRead_ = -1;
    int wakeWrite_ = -1;
    int port_ = 0;
    // The owner's stop and the relay's own end alike; made before the
    // thread, which may end the exchange as soon as it runs.
    std::stop_source stop_;
    size_t replied_ = 0;
    std::vector<char> piece_;
    mutable std::mutex reasonMutex_;
    QString reason_;
    // Last: its thread is joined before what it uses goes.
    std::jthread thread_;
};
