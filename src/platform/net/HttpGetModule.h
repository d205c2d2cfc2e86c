#pragma once
// The HTTP GET behind the live update is a module of its own,
// libtunemill_net.so, built on Qt Network (with it the Kerberos, proxy and
// compression libraries), and loaded with the first check (found as every
// module is, platform/modules/ProgramModule.h).

#include <QByteArray>
#include <QUrl>

#include <cstdint>
#include <memory>
#include <optional>

// One HTTP GET at a time, waited for in a local event loop so that the
// windows keep repainting. GUI thread only.
class HttpGet {
public:
    virtual ~HttpGet() = default;
    // The body of an http or https address; nothing on an error status, a
    // time-out, no connection, a body longer than maxBytes or a cancel.
    virtual std::optional<QByteArray> get(const QUrl& url, int timeoutMs, qint64 maxBytes) = 0;
    // Stops the transfer in progress, if any; its get then gives nothing.
    virtual void cancel() = 0;
};

struct HttpGetModuleEntries {
    // Raised whenever a member changes (ModuleStamp.h).
    static constexpr uint32_t kLayout = 1;
    std::unique_ptr<HttpGet> (*make)();
};

// The module's table, loading the module on the first call; null with the
// reason in *error when it cannot be loaded (asked again on the next call).
const HttpGetModuleEntries* HttpGetModule(QString* error = nullptr);

// True once the module is loaded (for tests of what a start-up loads).
bool HttpGetModuleLoaded();

// The module's side: the table it hands out (HttpGetModuleEntry.cpp).
extern "C" const void* tunemill_net_entries();
