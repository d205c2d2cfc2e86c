#pragma once
// The FreeDB look-up on libcddb: one disc, one server, CDDBP or HTTP. Runs
// blocking, on the caller's (worker) thread; one libcddb call runs at a time
// in the process. libcddb's cache stays off, so every look-up asks the
// server.

#include "AlbumInfo.h"
#include "CdDisc.h"

#include <QString>

#include <cstdint>
#include <functional>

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
// libcddb computes it; 0 for a disc without tracks.
uint32_t FreeDbDiscId(const CdDisc& disc);
// "a50d0c0b".
QString FreeDbDiscIdText(uint32_t id);

// Asks the server for the disc; answered() runs when the server has answered
// the query (found or not), before the entry is read.
CddbAnswer RunCddbQuery(const CddbRequest& request, const CdDisc& disc, const std::function<void()>& answered);
