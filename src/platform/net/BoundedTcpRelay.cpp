/*
 * A loopback relay that forwards each accepted client connection to one server, ending everything
 * at a single deadline, at a cap on the server's total reply, or on a stop. The constructor makes
 * a wake pipe and a listening socket on a kernel-chosen port, then starts run on its own thread.
 * run resolves the host, and carry polls the listener and every link, opening one server
 * connection per accepted client and pumping bytes both ways. Every wait goes through goesOn and
 * msLeft, so it rechecks the clock and the stop state at least every 100 ms. The first end records
 * its reason and calls onEnd once.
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

namespace {

// How often a wait looks at the clock and the stop request.
constexpr int kSliceMs = 100;
// One recv per call to pump reads at most this many bytes into piece_.
constexpr size_t kPieceBytes = 16 << 10;

// Marks the descriptor -1 after closing, so a second call does nothing; carry treats a client of
// -1 as a closed link.
void CloseFd(int& fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

// A name look-up glibc runs on a helper of its own, which the relay can leave
// when its time is up.
struct NameLookup {
    // The request points at hints, name and service in the same object, so the four live together
    // on the heap and can be abandoned as one.
    gaicb request{};
    addrinfo hints{};
    std::string name;
    std::string service;
};

}

// On any failure below, port_ stays 0 and no thread starts; the destructor then only closes what
// was opened.
BoundedTcpRelay::BoundedTcpRelay(std::string host, int port, Clock::time_point deadline, size_t replyLimit,
                                 std::function<void(const QString& reason)> onEnd)
    : host_(std::move(host)), serverPort_(port), deadline_(deadline), replyLimit_(replyLimit),
      onEnd_(std::move(onEnd)), piece_(kPieceBytes)
{
    int wake[2];
    // The read end is never drained, so after the first wake byte every later poll returns at once
    // and goesOn ends the loop; non-blocking keeps the write from ever blocking.
    if (::pipe2(wake, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    wakeRead_ = wake[0];
    wakeWrite_ = wake[1];
    listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (listenFd_ < 0)
        return;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    // The port is left 0 so the kernel picks a free one, which getsockname reads back into port_.
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listenFd_, 4) != 0
        || ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        CloseFd(listenFd_);
        return;
    }
    port_ = ntohs(address.sin_port);
    // Started last, once every descriptor the thread uses is set.
    thread_ = std::jthread([this] { run(); });
}

BoundedTcpRelay::~BoundedTcpRelay()
{
    // The stop callback in run wakes the thread's poll, and it is joined before the descriptors it
    // polls are closed.
    stop();
    if (thread_.joinable())
        thread_.join();
    CloseFd(listenFd_);
    CloseFd(wakeRead_);
    CloseFd(wakeWrite_);
}

void BoundedTcpRelay::stop()
{
    stop_.request_stop();
}

QString BoundedTcpRelay::endReason() const
{
    std::lock_guard lock(reasonMutex_);
    return reason_;
}

// Only the first reason is kept and reported; onEnd runs outside the lock, so it may call
// endReason without deadlocking.
void BoundedTcpRelay::end(const QString& reason)
{
    bool first = false;
    {
        std::lock_guard lock(reasonMutex_);
        first = reason_.isEmpty();
        if (first)
            reason_ = reason;
    }
    stop_.request_stop();
    if (first && onEnd_)
        onEnd_(reason);
}

int BoundedTcpRelay::msLeft() const
{
    using std::chrono::duration_cast;
    using std::chrono::milliseconds;
    // Caps each wait at one slice: 250 ms left gives 100, 40 ms gives 40, a passed deadline gives
    // 0, so poll returns at once and the next goesOn ends the exchange.
    return int(std::clamp<int64_t>(duration_cast<milliseconds>(deadline_ - Clock::now()).count(), 0, kSliceMs));
}

bool BoundedTcpRelay::goesOn()
{
    if (stop_.stop_requested())
        return false;
    if (Clock::now() < deadline_)
        return true;
    end(QStringLiteral("the server took longer than its time-out"));
    return false;
}

bool BoundedTcpRelay::waitFor(int fd, short events)
{
    while (goesOn()) {
        pollfd fds[2] = {{fd, events, 0}, {wakeRead_, POLLIN, 0}};
        // A wake from the pipe alone leaves fds[0].revents at 0 and loops back to goesOn; POLLERR
        // or POLLHUP on fd also count, and the caller finds the error itself.
        if (::poll(fds, 2, msLeft()) > 0 && fds[0].revents != 0)
            return true;
    }
    return false;
}

bool BoundedTcpRelay::sendAll(int fd, const char* data, size_t size)
{
    while (size > 0) {
        // MSG_NOSIGNAL keeps a closed peer from raising SIGPIPE; MSG_DONTWAIT turns a full buffer
        // into EAGAIN and a bounded waitFor.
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
}

addrinfo* BoundedTcpRelay::resolve()
{
    // On the heap because glibc may still write into the request after the relay stops waiting.
    auto* lookup = new NameLookup;
    lookup->name = host_;
    lookup->service = std::to_string(serverPort_);
    lookup->hints.ai_family = AF_UNSPEC;
    lookup->hints.ai_socktype = SOCK_STREAM;
    lookup->request.ar_name = lookup->name.c_str();
    lookup->request.ar_service = lookup->service.c_str();
    lookup->request.ar_request = &lookup->hints;
    gaicb* requests[1] = {&lookup->request};
    if (::getaddrinfo_a(GAI_NOWAIT, requests, 1, nullptr) != 0) {
        delete lookup;
        end(QStringLiteral("the server's name cannot be looked up"));
        return nullptr;
    }
    while (gai_error(&lookup->request) == EAI_INPROGRESS && goesOn()) {
        // At most 100 ms, so 100 × 1000000 ns stays within tv_nsec's range.
        const timespec slice{0, long(msLeft()) * 1000000L};
        ::gai_suspend(requests, 1, &slice);
    }
    if (gai_error(&lookup->request) == EAI_INPROGRESS && ::gai_cancel(&lookup->request) == EAI_NOTCANCELED)
        return nullptr;  // glibc still works on it and writes into it when done: it stays
    addrinfo* addresses = nullptr;
    // The address list goes to the caller, which frees it with freeaddrinfo in run; deleting
    // lookup leaves it alone.
    if (gai_error(&lookup->request) == 0)
        addresses = lookup->request.ar_result;
    else if (!stop_.stop_requested())
        end("the server's name is unknown: " + QString::fromStdString(host_));
    delete lookup;
    return addresses;
}

// Tries each address in turn with a non-blocking connect; on EINPROGRESS it waits for writability
// and reads SO_ERROR to learn whether that connect succeeded.
int BoundedTcpRelay::connectToServer(addrinfo* addresses)
{
    for (addrinfo* a = addresses; a && goesOn(); a = a->ai_next) {
        const int fd = ::socket(a->ai_family, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (fd < 0)
            continue;
        if (::connect(fd, a->ai_addr, a->ai_addrlen) == 0)
            return fd;
        int error = errno;
        if (error == EINPROGRESS && waitFor(fd, POLLOUT)) {
            socklen_t length = sizeof error;
            if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0)
                return fd;
        }
        ::close(fd);
    }
    // Runs for each accepted client, so one failed connection ends the whole exchange, earlier
    // links included.
    if (!stop_.stop_requested())
        end(QStringLiteral("the server cannot be reached"));
    return -1;
}

bool BoundedTcpRelay::pump(Link& link, bool fromServer)
{
    const int from = fromServer ? link.server : link.client;
    const int to = fromServer ? link.client : link.server;
    const ssize_t n = ::recv(from, piece_.data(), piece_.size(), MSG_DONTWAIT);
    if (n < 0 && (errno == EAGAIN || errno == EINTR))
        return true;
    // Closing both sides marks the link for removal in carry.
    if (n <= 0) {  // closed or reset: the other side learns it by its own end
        CloseFd(link.client);
        CloseFd(link.server);
        return true;
    }
    if (fromServer) {
        // Counts across every link: with a limit of 1000, replies of 600 then 500 reach 1100 and
        // end the exchange, and those 500 bytes are not forwarded.
        replied_ += size_t(n);
        if (replied_ > replyLimit_) {
            end(QStringLiteral("the server's reply is longer than %1 bytes").arg(replyLimit_));
            return false;
        }
    }
    if (!sendAll(to, piece_.data(), size_t(n))) {
        CloseFd(link.client);
        CloseFd(link.server);
    }
    return true;
}

void BoundedTcpRelay::carry(addrinfo* addresses)
{
    std::vector<Link> links;
    while (goesOn()) {
        // Layout: [0] wake, [1] listener, then link i's client at 2 + 2i and server at 3 + 2i,
        // which the pump loop below indexes.
        std::vector<pollfd> fds{{wakeRead_, POLLIN, 0}, {listenFd_, POLLIN, 0}};
        for (const Link& link : links) {
            fds.push_back({link.client, POLLIN, 0});
            fds.push_back({link.server, POLLIN, 0});
        }
        if (::poll(fds.data(), nfds_t(fds.size()), msLeft()) <= 0)
            continue;
        if (fds[1].revents & POLLIN) {
            const int client = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
            if (client >= 0) {
                const int server = connectToServer(addresses);
                if (server < 0) {
                    ::close(client);
                    // connectToServer has already ended the exchange; the links left are closed
                    // after the loop.
                    break;
                }
                links.push_back({client, server});
                // The new link has no poll entry yet, so pumping waits for the next round.
                continue;  // the poll set changed
            }
        }
        bool withinLimit = true;
        // The client check skips a link whose other direction was closed by pump earlier in this
        // round.
        for (size_t i = 0; i < links.size() && withinLimit; ++i)
            for (const bool fromServer : {false, true})
                if (withinLimit && links[i].client >= 0 && fds[2 + 2 * i + (fromServer ? 1 : 0)].revents != 0)
                    withinLimit = pump(links[i], fromServer);
        // Removal waits until after the round so the poll indexes stay matched to links.
        links.erase(std::remove_if(links.begin(), links.end(), [](const Link& l) { return l.client < 0; }),
                    links.end());
    }
    for (Link& link : links) {
        CloseFd(link.client);
        CloseFd(link.server);
    }
}

// The callback is registered before any wait; if a stop was already requested it runs at once.
void BoundedTcpRelay::run()
{
    // A stop wakes whichever wait the relay is in.
    std::stop_callback wake(stop_.get_token(), [this] {
        const char byte = 1;
        [[maybe_unused]] const ssize_t n = ::write(wakeWrite_, &byte, 1);
    });
    if (addrinfo* addresses = resolve()) {
        carry(addresses);
        ::freeaddrinfo(addresses);
    }
    // Connections made after the end are refused at once.
    CloseFd(listenFd_);
}
