#pragma once
// The FreeDB client settings that QueryAlbumInfo takes. Eleven server
// entries: 0 is "gnudb.gnudb.org", 1 to 10 are empty; TUNEMILL_FREEDB_URL
// ("cddbp://host:port" or "http://host:port/path") replaces entry 0 and the
// port. The port chooses the protocol: 80, or any port through a proxy
// ("host:port"), speaks HTTP; any other port CDDBP.
//
// The client names itself neutrally: the user "tunemill" at "localhost", the
// application "Tunemill" and the version its creator passes; never the login
// or the machine's name.

#include <QString>

#include <cstdint>

class FreeDBInfo {
public:
    static constexpr int ServerEntries = 11;

    explicit FreeDBInfo(const QString& appVersion = QString());

    int16_t ServerIndex() const { return serverIndex_; }
    void SetServerIndex(int16_t index) { serverIndex_ = index; }
    // The address of the current entry; "" for an index outside 0..10.
    QString ServerURL() const;
    int32_t Port() const { return port_; }
    void SetPort(int32_t port) { port_ = port; }
    QString Proxy() const { return proxy_; }
    void SetProxy(const QString& proxy) { proxy_ = proxy; }
    QString UserName() const { return userName_; }
    void SetUserName(const QString& name) { userName_ = name; }
    int32_t Timeout() const { return timeoutMs_; }
    void SetTimeout(int32_t milliseconds) { timeoutMs_ = milliseconds; }
    void SetApplication(const QString& name) { application_ = name; }
    void SetVersion(const QString& version) { version_ = version; }

    // Ours, for the query.
    QString Application() const { return application_; }
    QString Version() const { return version_; }
    // True when the current entry and port speak HTTP.
    bool UsesHttp() const;
    // The CGI path of an HTTP server.
    QString HttpPath() const;

private:
    int16_t serverIndex_ = 0;
    int32_t port_ = 8880;
    QString proxy_;
    QString userName_ = QStringLiteral("tunemill");
    int32_t timeoutMs_ = 10000;
    QString application_ = QStringLiteral("Tunemill");
    QString version_;
    // From TUNEMILL_FREEDB_URL: entry 0 in place of the public server.
    QString entry0_ = QStringLiteral("gnudb.gnudb.org");
    bool entry0Http_ = false;
    int32_t entry0Port_ = 0;
    QString entry0Path_;
};
