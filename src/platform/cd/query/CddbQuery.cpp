#include "CddbQuery.h"

#include "BoundedTcpRelay.h"

#include <QRegularExpression>

#include <cddb/cddb.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <ctime>
#include <mutex>

namespace {

std::mutex& CddbMutex()
{
    static std::mutex mutex;
    return mutex;
}

void QuietLog(cddb_log_level_t, const char*) {}

void InitLibcddb()
{
    static std::once_flag once;
    std::call_once(once, [] {
        libcddb_init();
        cddb_log_set_handler(QuietLog);
    });
}

// A libcddb disc of our disc's tracks; the caller destroys it.
cddb_disc_t* MakeCddbDisc(const CdDisc& disc)
{
    cddb_disc_t* d = cddb_disc_new();
    for (const CdTrack& track : disc.allTracks()) {
        cddb_track_t* t = cddb_track_new();
        cddb_track_set_frame_offset(t, track.firstSector + kCdLeadInSectors);
        cddb_disc_add_track(d, t);
    }
    cddb_disc_set_length(d, unsigned((disc.leadOut + kCdLeadInSectors) / kCdSectorsPerSecond));
    cddb_disc_calc_discid(d);
    return d;
}

QString Text(const char* text)
{
    return text ? QString::fromUtf8(text).left(kMaxAlbumTextLength) : QString();
}

// The user part of the hello: one word without '@'.
QString HelloUser(const QString& name)
{
    QString user = name.trimmed();
    user.replace(QRegularExpression(QStringLiteral("[@\\s]")), QStringLiteral("_"));
    return user.isEmpty() ? QStringLiteral("tunemill") : user.left(64);
}

// libcddb writes to its socket with plain write(): a server that has reset the
// connection would end the process with SIGPIPE. The signal is held back on
// this thread while libcddb runs and dropped before the thread's mask is
// restored, so it never arrives; the write fails with EPIPE instead.
class BrokenPipeShield {
public:
    BrokenPipeShield()
    {
        sigemptyset(&pipe_);
        sigaddset(&pipe_, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipe_, &old_);
    }
    ~BrokenPipeShield()
    {
        const timespec none{0, 0};
        while (sigtimedwait(&pipe_, nullptr, &none) == SIGPIPE) {
        }
        pthread_sigmask(SIG_SETMASK, &old_, nullptr);
    }

private:
    sigset_t pipe_;
    sigset_t old_;
};

}

void CddbStop::request()
{
    // Under the lock, so that what onRequest touches outlives the call.
    std::lock_guard lock(mutex_);
    requested_ = true;
    if (onRequest_)
        onRequest_();
}

bool CddbStop::watch(std::function<void()> onRequest)
{
    std::lock_guard lock(mutex_);
    if (requested_)
        return false;
    onRequest_ = std::move(onRequest);
    return true;
}

void CddbStop::unwatch()
{
    std::lock_guard lock(mutex_);
    onRequest_ = nullptr;
}

uint32_t FreeDbDiscId(const CdDisc& disc)
{
    // libcddb's own calculation, on a disc object of this call alone: it
    // touches nothing shared but the log handler, set once before
    // (InitLibcddb), so it takes no CddbMutex and never waits for a look-up
    // that a stalled server holds.
    InitLibcddb();
    cddb_disc_t* d = MakeCddbDisc(disc);
    const uint32_t id = cddb_disc_get_discid(d);
    cddb_disc_destroy(d);
    return id;
}

QString FreeDbDiscIdText(uint32_t id)
{
    return QStringLiteral("%1").arg(id, 8, 16, QLatin1Char('0'));
}

CddbAnswer RunCddbQuery(const CddbRequest& request, const CdDisc& disc, const std::function<void()>& answered,
                        CddbStop* stop)
{
    CddbAnswer answer;
    if (request.host.isEmpty()) {
        answer.error = "No FreeDB server is set";
        return answer;
    }
    BrokenPipeShield shield;
    InitLibcddb();
    std::lock_guard lock(CddbMutex());
    // The time-out counts from here, the start of this look-up's own
    // exchange: the wait for a look-up before it is no part of it.
    const auto deadline = BoundedTcpRelay::Clock::now() + std::chrono::milliseconds(request.timeoutMs);
    // libcddb reaches the server (or the proxy) only through the relay, which
    // holds the whole exchange to the deadline and the size bound.
    const bool viaProxy = request.http && !request.proxyHost.isEmpty();
    BoundedTcpRelay relay((viaProxy ? request.proxyHost : request.host).toStdString(),
                          viaProxy ? request.proxyPort : request.port, deadline, kMaxCddbReplyBytes);
    if (relay.port() == 0) {
        answer.error = "Cannot open a local port for the FreeDB exchange";
        return answer;
    }
    struct Unwatch {
        CddbStop* stop;
        ~Unwatch()
        {
            if (stop)
                stop->unwatch();
        }
    } unwatch{stop};
    if (stop && !stop->watch([&relay] { relay.stop(); })) {
        answer.error = "The FreeDB look-up was stopped";
        return answer;
    }
    cddb_conn_t* conn = cddb_new();
    if (!conn) {
        answer.error = "libcddb could not start";
        return answer;
    }
    cddb_cache_disable(conn);
    if (request.http) {
        // As a proxy, the relay gets the server's own address in each
        // request line.
        cddb_set_server_name(conn, request.host.toUtf8().constData());
        cddb_set_server_port(conn, request.port);
    } else {
        cddb_set_server_name(conn, "127.0.0.1");
        cddb_set_server_port(conn, relay.port());
    }
    // libcddb counts its time-out in whole seconds from a second boundary, so
    // one second more keeps a short time-out from ending at once; the
    // relay's deadline keeps the look-up to the time asked.
    cddb_set_timeout(conn, unsigned(int(std::ceil(request.timeoutMs / 1000.0)) + 1));
    cddb_set_client(conn, request.application.toUtf8().constData(), request.version.toUtf8().constData());
    cddb_set_email_address(conn, (HelloUser(request.userName) + "@localhost").toUtf8().constData());
    if (request.http) {
        cddb_http_enable(conn);
        if (!request.httpPath.isEmpty())
            cddb_set_http_path_query(conn, request.httpPath.toUtf8().constData());
        cddb_http_proxy_enable(conn);
        cddb_set_http_proxy_server_name(conn, "127.0.0.1");
        cddb_set_http_proxy_server_port(conn, relay.port());
    } else {
        cddb_http_disable(conn);
    }

    cddb_disc_t* d = MakeCddbDisc(disc);
    const int matches = cddb_query(conn, d);
    if (matches < 0) {
        answer.error = QStringLiteral("FreeDB query failed: %1").arg(Text(cddb_error_str(cddb_errno(conn))));
    } else if (answered) {
        answered();
    }
    if (matches == 0) {
        answer.status = -2;
    } else if (matches > 0) {
        if (!cddb_read(conn, d)) {
            answer.error = QStringLiteral("FreeDB read failed: %1").arg(Text(cddb_error_str(cddb_errno(conn))));
        } else {
            answer.status = 3;
            answer.info.artist = Text(cddb_disc_get_artist(d));
            answer.info.album = Text(cddb_disc_get_title(d));
            answer.info.genre = Text(cddb_disc_get_genre(d));
            if (answer.info.genre.isEmpty())
                answer.info.genre = Text(cddb_disc_get_category_str(d));
            answer.info.year = int(cddb_disc_get_year(d));
            const int tracks = cddb_disc_get_track_count(d);
            for (int i = 0; i < tracks; ++i) {
                const cddb_track_t* t = cddb_disc_get_track(d, i);
                answer.info.titles << (t ? Text(cddb_track_get_title(t)) : QString());
            }
        }
    }
    cddb_disc_destroy(d);
    cddb_destroy(conn);
    // What libcddb made of a reply the relay cut short is no answer.
    relay.stop();
    const QString cut = relay.endReason();
    if (!cut.isEmpty()) {
        answer = {};
        answer.error = "The FreeDB look-up ended: " + cut;
    }
    return answer;
}
