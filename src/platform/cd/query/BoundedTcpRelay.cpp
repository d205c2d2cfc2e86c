/*
 * Runs a loopback TCP relay on its own thread: the constructor opens a listening socket on a
 * kernel-chosen port and starts run(), which resolves the server's name with getaddrinfo_a, then
 * accepts clients and opens one server connection for each, copying bytes both ways in 16 KiB
 * pieces. Every wait is a poll of at most 100 ms that rechecks the deadline and stopping_, and a
 * byte on the wake pipe cuts a poll short when stop() comes from another thread. end() records the
 * first reason and sets stopping_, after which run() closes its sockets. The destructor joins the
 * thread before closing the descriptors it shares with run().
 */
#include "BoundedTcpRelay.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

namespace {

// How often a wait looks at the clock and the stop request.
constexpr int kSliceMs = 100;
// Each recv takes at most 16 << 10 = 16384 bytes, so one pass of the loop forwards at most that
// much per direction of a link.
constexpr size_t kPieceBytes = 16 << 10;

void CloseFd(int& fd)
{
    if (fd >= 0)
        ::close(fd);
    // Resetting to -1 makes a second call do nothing, which the destructor relies on after run()
    // has already closed listenFd_.
    fd = -1;
}

void SetNonBlocking(int fd)
{
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
}

// A name look-up glibc runs on a helper of its own, which the relay can leave
// when its time is up.
struct NameLookup {
    gaicb request{};
    addrinfo hints{};
    std::string name;
    std::string service;
};

}

BoundedTcpRelay::BoundedTcpRelay(std::string host, int port, Clock::time_point deadline, size_t replyLimit)
    : host_(std::move(host)), serverPort_(port), deadline_(deadline), replyLimit_(replyLimit)
{
    // On any failure below, port_ stays 0 and no thread starts, which is how port() reports that
    // the relay could not listen.
    int wake[2];
    if (::pipe2(wake, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    wakeRead_ = wake[0];
    wakeWrite_ = wake[1];
    listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (listenFd_ < 0)
        return;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    // Port 0 in the zeroed address lets the kernel pick a free port, which getsockname then reads
    // back.
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listenFd_, 4) != 0
        || ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        CloseFd(listenFd_);
        return;
    }
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { run(); });
}

BoundedTcpRelay::~BoundedTcpRelay()
{
    stop();
    // Joining before the closes keeps run() from using a descriptor number that has been closed
    // and reused.
    if (thread_.joinable())
        thread_.join();
    CloseFd(listenFd_);
    CloseFd(wakeRead_);
    CloseFd(wakeWrite_);
}

void BoundedTcpRelay::stop()
{
    // Unlike end(), a stop records no reason.
    stopping_ = true;
    if (wakeWrite_ >= 0) {
        const char byte = 1;
        // The byte only wakes a poll and is never read; a full nonblocking pipe just drops the
        // write.
        [[maybe_unused]] const ssize_t n = ::write(wakeWrite_, &byte, 1);
    }
}

QString BoundedTcpRelay::endReason() const
{
    std::lock_guard lock(reasonMutex_);
    return reason_;
}

void BoundedTcpRelay::end(const QString& reason)
{
    {
        std::lock_guard lock(reasonMutex_);
        // The first reason wins: a later time-out or size message never replaces an earlier one.
        if (reason_.isEmpty())
            reason_ = reason;
    }
    stopping_ = true;
}

void BoundedTcpRelay::run()
{
    using std::chrono::duration_cast;
    using std::chrono::milliseconds;
    auto msLeft = [this] {
        // Clamped at 0, so a passed deadline never hands poll a negative, endless timeout.
        return int(std::max<int64_t>(0, duration_cast<milliseconds>(deadline_ - Clock::now()).count()));
    };
    auto timeIsUp = [&] {
        if (stopping_)
            return true;
        if (msLeft() > 0)
            return false;
        end(QStringLiteral("the server took longer than its time-out"));
        return true;
    };
    // Waits until fd is ready for events, the time is up or a stop comes.
    auto waitFor = [&](int fd, short events) {
        while (!timeIsUp()) {
            pollfd fds[2] = {{fd, events, 0}, {wakeRead_, POLLIN, 0}};
            // A wake byte or an empty slice loops back to timeIsUp(); only events on fd itself,
            // errors and hang-ups included, end the wait with true.
            if (::poll(fds, 2, std::min(kSliceMs, msLeft())) > 0 && fds[0].revents != 0)
                return true;
        }
        return false;
    };
    auto sendAll = [&](int fd, const char* data, size_t size) {
        while (size > 0) {
            // MSG_NOSIGNAL turns a reset peer into an EPIPE error instead of SIGPIPE; a short send
            // advances the pointer and sends the rest.
            const ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n > 0) {
                data += n;
                size -= size_t(n);
            } else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
                if (!waitFor(fd, POLLOUT))
                    return false;
            } else {
                return false;
            }
        }
        return true;
    };

    // The server's addresses, looked up with the exchange's bound.
    auto* lookup = new NameLookup;
    // The strings live in the heap-allocated lookup because glibc keeps pointers to them until the
    // look-up completes.
    lookup->name = host_;
    lookup->service = std::to_string(serverPort_);
    lookup->hints.ai_family = AF_UNSPEC;
    lookup->hints.ai_socktype = SOCK_STREAM;
    lookup->request.ar_name = lookup->name.c_str();
    lookup->request.ar_service = lookup->service.c_str();
    lookup->request.ar_request = &lookup->hints;
    gaicb* requests[1] = {&lookup->request};
    addrinfo* addresses = nullptr;
    if (::getaddrinfo_a(GAI_NOWAIT, requests, 1, nullptr) != 0) {
        delete lookup;
        lookup = nullptr;
        end(QStringLiteral("the server's name cannot be looked up"));
    }
    while (lookup && gai_error(&lookup->request) == EAI_INPROGRESS && !timeIsUp()) {
        // Each gai_suspend waits at most one slice, e.g. 100 ms as 100000000 ns, so the deadline
        // and a stop are rechecked between waits.
        const timespec slice{0, long(std::min(kSliceMs, msLeft())) * 1000000L};
        ::gai_suspend(requests, 1, &slice);
    }
    if (lookup) {
        const int state = gai_error(&lookup->request);
        // A successful cancel leaves gai_error at EAI_CANCELED, which falls into the failure
        // branch, where end() keeps an already recorded time-out.
        if (state == EAI_INPROGRESS && ::gai_cancel(&lookup->request) == EAI_NOTCANCELED) {
            // glibc still works on it and writes into it when done: it stays.
        } else {
            if (gai_error(&lookup->request) == 0)
                addresses = lookup->request.ar_result;
            else if (!stopping_)
                end("the server's name is unknown: " + QString::fromStdString(host_));
            delete lookup;
        }
    }

    auto connectToServer = [&]() -> int {
        // Addresses are tried in resolver order; any socket or connect failure moves on to the
        // next one.
        for (addrinfo* a = addresses; a && !timeIsUp(); a = a->ai_next) {
            const int fd = ::socket(a->ai_family, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
            if (fd < 0)
                continue;
            if (::connect(fd, a->ai_addr, a->ai_addrlen) == 0)
                return fd;
            int error = errno;
            // A nonblocking connect finishes when the socket becomes writable, and SO_ERROR then
            // tells success from refusal.
            if (error == EINPROGRESS && waitFor(fd, POLLOUT)) {
                socklen_t length = sizeof error;
                if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0)
                    return fd;
            }
            ::close(fd);
        }
        if (!stopping_)
            end(QStringLiteral("the server cannot be reached"));
        return -1;
    };

    struct Link {
        int client;
        int server;
    };
    std::vector<Link> links;
    size_t replied = 0;
    std::vector<char> piece(kPieceBytes);
    auto closeLink = [](Link& link) {
        CloseFd(link.client);
        CloseFd(link.server);
    };

    while (addresses && !timeIsUp()) {
        // Layout the link loop depends on: 0 the wake pipe, 1 the listener, then for link i its
        // client at 2 + 2i and its server at 3 + 2i.
        std::vector<pollfd> fds{{wakeRead_, POLLIN, 0}, {listenFd_, POLLIN, 0}};
        for (const Link& link : links) {
            fds.push_back({link.client, POLLIN, 0});
            fds.push_back({link.server, POLLIN, 0});
        }
        if (::poll(fds.data(), nfds_t(fds.size()), std::min(kSliceMs, msLeft())) <= 0)
            continue;
        if (fds[1].revents & POLLIN) {
            const int client = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
            if (client >= 0) {
                // The server connection is made on this thread, so other links wait while it
                // connects; a server that cannot be reached ends the whole relay.
                const int server = connectToServer();
                if (server < 0) {
                    ::close(client);
                    break;
                }
                links.push_back({client, server});
                continue;  // the poll set changed
            }
        }
        for (size_t i = 0; i < links.size(); ++i) {
            Link& link = links[i];
            for (const bool fromServer : {false, true}) {
                const short events = fds[2 + 2 * i + (fromServer ? 1 : 0)].revents;
                // A link closed by its client direction in this pass is skipped for its server
                // direction.
                if (link.client < 0 || events == 0)
                    continue;
                const int from = fromServer ? link.server : link.client;
                const int to = fromServer ? link.client : link.server;
                const ssize_t n = ::recv(from, piece.data(), piece.size(), MSG_DONTWAIT);
                if (n < 0 && (errno == EAGAIN || errno == EINTR))
                    continue;
                if (n <= 0) {  // closed or reset: the other side learns it by its own end
                    closeLink(link);
                    continue;
                }
                if (fromServer) {
                    replied += size_t(n);
                    // The bound counts all server connections together: with 260000 bytes counted
                    // and a limit of 262144, a 4000-byte piece makes 264000 and is dropped, not
                    // forwarded.
                    if (replied > replyLimit_) {
                        end(QStringLiteral("the server's reply is longer than %1 bytes").arg(replyLimit_));
                        // The break leaves only this link's directions; the while condition then
                        // sees stopping_ and ends the loop.
                        break;
                    }
                }
                if (!sendAll(to, piece.data(), size_t(n)))
                    closeLink(link);
            }
        }
        // Closed links are removed only after the pass, so indices into fds stay aligned with
        // links during it.
        links.erase(std::remove_if(links.begin(), links.end(), [](const Link& l) { return l.client < 0; }),
                    links.end());
    }
    for (Link& link : links)
        closeLink(link);
    // Connections made after the end are refused at once.
    CloseFd(listenFd_);
    // addresses is null when the look-up failed or was left to glibc, so only a finished result is
    // freed.
    if (addresses)
        ::freeaddrinfo(addresses);
}
