#pragma once
// The FreeDB look-up on libcddb: one disc, one server, CDDBP or HTTP. Runs
// blocking, on the caller's (worker) thread; one look-up runs at a time in
// the process. libcddb talks to the server only through a BoundedTcpRelay
// (platform/net), whose one deadline bounds the whole exchange.
// libcddb's cache stays off, so every look-up asks the server.

#include "AlbumInfo.h"
#include "platform/cd/device/CdDisc.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <stop_token>

struct CddbRequest {
    QString host;
    int port = 8880;
    bool http = false;
    QString httpPath;
    QString proxyHost;     // empty: no proxy
    int proxyPort = 0;
    QString userName;
    QString application;
    QString version;
    int timeoutMs = 10000;
};

struct CddbAnswer {
    int status = -1;       // 3 found, -2 no entry, -1 failed
    AlbumInfo info;
    QString error;
};

// The FreeDB disc ID of the disc's tracks (every session) and lead-out, as
// libcddb computes it; 0 for a disc without tracks. Never waits for a
// running look-up.
uint32_t FreeDbDiscId(const CdDisc& disc);
// "a50d0c0b".
QString FreeDbDiscIdText(uint32_t id);

// The most a server may send for one look-up, its query and entry together:
// a real entry of 99 tracks with its extended texts stays far below it.
// libcddb reads a reply a byte at a time, so a bound this size keeps what a
// hostile server can make it read to a moment even on a busy machine.
constexpr size_t kMaxCddbReplyBytes = 256 * 1024;

// Asks the server for the disc; answered() runs when the server has answered
// the query (found or not), before the entry is read. The whole exchange ends
// by the request's time-out, or at the first byte past kMaxCddbReplyBytes,
// whatever the server sends, and SIGPIPE never reaches the process from it.
// The time-out counts from the start of this look-up's own exchange, after
// its wait for a look-up running before it. A stop request (from any thread)
// ends the wait or the exchange at once, and the look-up fails. cut, when
// given, runs (on another thread) with the failure as soon as the exchange is
// ended by its time-out or size bound: libcddb may then still be reading, a
// byte at a time, what reached it before, and holds the next look-up's turn
// meanwhile.
CddbAnswer RunCddbQuery(const CddbRequest& request, const CdDisc& disc, const std::function<void()>& answered,
                        std::stop_token stop = {}, const std::function<void(const QString& error)>& cut = {});
