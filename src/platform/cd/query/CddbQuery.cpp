#include "CddbQuery.h"

#include "platform/net/BoundedTcpRelay.h"

#include <QRegularExpression>

#include <cddb/cddb.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <ctime>
#include <condition_variable>
#include <mutex>
#include <stop_token>

namespace {

// libcddb keeps state of the process (its error and log globals), so one
// look-up runs at a time. A look-up waits for its turn until it is stopped:
// one that a newer look-up has stopped leaves the queue at once.
class CddbTurn {
public:
    // False when the stop came first.
    bool take(const std::stop_token& stop)
    {
        std::unique_lock lock(mutex_);
        if (!free_.wait(lock, stop, [this] { return !busy_; }))
            return false;
        busy_ = true;
        return true;
    }
    void give()
    {
        {
            std::lock_guard lock(mutex_);
            busy_ = false;
        }
        free_.notify_all();
    }

    static CddbTurn& ofProcess()
    {
        static CddbTurn turn;
        return turn;
    }

private:
    std::mutex mutex_;
    std::condition_variable_any free_;
    bool busy_ = false;
};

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

// A value of the entry as the server wrote it, its escapes decoded: "\n" a
// line break, "\t" a tab, "\\" a backslash; any other backslash stays as
// it is. libcddb hands the values on undecoded.
QString EntryText(const char* text)
{
    const QString raw = text ? QString::fromUtf8(text) : QString();
    QString decoded;
    decoded.reserve(raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        if (raw[i] == QLatin1Char('\\') && i + 1 < raw.size()) {
            const QChar next = raw[i + 1];
            const QChar plain = next == QLatin1Char('n')    ? QChar(QLatin1Char('\n'))
                                : next == QLatin1Char('t')  ? QChar(QLatin1Char('\t'))
                                : next == QLatin1Char('\\') ? next
                                                            : QChar();
            if (!plain.isNull()) {
                decoded += plain;
                ++i;
                continue;
            }
        }
        decoded += raw[i];
    }
    return decoded.left(kMaxAlbumTextLength);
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

uint32_t FreeDbDiscId(const CdDisc& disc)
{
    // libcddb's own calculation, on a disc object of this call alone: it
    // touches nothing shared but the log handler, set once before
    // (InitLibcddb), so it takes no turn and never waits for a look-up that
    // a stalled server holds.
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

namespace {

// A libcddb connection that reaches the server (or the proxy) only through
// the relay on relayPort; the caller destroys it.
cddb_conn_t* ConnectionThrough(const CddbRequest& request, int relayPort, BoundedTcpRelay::Clock::time_point deadline)
{
    cddb_conn_t* conn = cddb_new();
    if (!conn)
        return nullptr;
    cddb_cache_disable(conn);
    if (request.http) {
        // As a proxy, the relay gets the server's own address in each
        // request line.
        cddb_set_server_name(conn, request.host.toUtf8().constData());
        cddb_set_server_port(conn, request.port);
        cddb_http_enable(conn);
        if (!request.httpPath.isEmpty())
            cddb_set_http_path_query(conn, request.httpPath.toUtf8().constData());
        cddb_http_proxy_enable(conn);
        cddb_set_http_proxy_server_name(conn, "127.0.0.1");
        cddb_set_http_proxy_server_port(conn, relayPort);
    } else {
        cddb_set_server_name(conn, "127.0.0.1");
        cddb_set_server_port(conn, relayPort);
        cddb_http_disable(conn);
    }
    // libcddb wants a per-read time-out of its own, in whole seconds counted
    // from a second boundary: it is set a second past the deadline, so that
    // the relay's deadline alone ends the exchange.
    using std::chrono::duration_cast;
    const auto left = duration_cast<std::chrono::milliseconds>(deadline - BoundedTcpRelay::Clock::now()).count();
    cddb_set_timeout(conn, unsigned(std::ceil(std::max<int64_t>(0, left) / 1000.0)) + 1);
    cddb_set_client(conn, request.application.toUtf8().constData(), request.version.toUtf8().constData());
    cddb_set_email_address(conn, (HelloUser(request.userName) + "@localhost").toUtf8().constData());
    return conn;
}

// The query and, when the server knows the disc, its entry.
void AskServer(cddb_conn_t* conn, const CdDisc& disc, const std::function<void()>& answered, CddbAnswer& answer)
{
    cddb_disc_t* d = MakeCddbDisc(disc);
    const int matches = cddb_query(conn, d);
    if (matches < 0)
        answer.error = QStringLiteral("FreeDB query failed: %1").arg(Text(cddb_error_str(cddb_errno(conn))));
    else if (answered)
        answered();
    if (matches == 0) {
        answer.status = -2;
    } else if (matches > 0 && !cddb_read(conn, d)) {
        answer.error = QStringLiteral("FreeDB read failed: %1").arg(Text(cddb_error_str(cddb_errno(conn))));
    } else if (matches > 0) {
        answer.status = 3;
        answer.info.artist = EntryText(cddb_disc_get_artist(d));
        answer.info.album = EntryText(cddb_disc_get_title(d));
        answer.info.genre = EntryText(cddb_disc_get_genre(d));
        if (answer.info.genre.isEmpty())
            answer.info.genre = Text(cddb_disc_get_category_str(d));
        answer.info.year = int(cddb_disc_get_year(d));
        // cddb_read adds the tracks its reply lists to the disc: only the
        // disc's own have titles here.
        const int tracks = std::min(cddb_disc_get_track_count(d), int(disc.allTracks().size()));
        for (int i = 0; i < tracks; ++i) {
            const cddb_track_t* t = cddb_disc_get_track(d, i);
            answer.info.titles << (t ? EntryText(cddb_track_get_title(t)) : QString());
        }
    }
    cddb_disc_destroy(d);
}

QString EndedText(const QString& reason)
{
    return "The FreeDB look-up ended: " + reason;
}

CddbAnswer Failure(const QString& error)
{
    CddbAnswer answer;
    answer.error = error;
    return answer;
}

}

CddbAnswer RunCddbQuery(const CddbRequest& request, const CdDisc& disc, const std::function<void()>& answered,
                        std::stop_token stop, const std::function<void(const QString& error)>& cut)
{
    if (request.host.isEmpty())
        return Failure("No FreeDB server is set");
    BrokenPipeShield shield;
    InitLibcddb();
    CddbTurn& turn = CddbTurn::ofProcess();
    if (!turn.take(stop))
        return Failure("The FreeDB look-up was stopped");
    const struct GiveTurn {
        CddbTurn& turn;
        ~GiveTurn() { turn.give(); }
    } giveTurn{turn};
    // The one deadline of the exchange, counted from here, the start of this
    // look-up's own exchange: the wait for its turn is no part of it. The
    // relay holds every step to it and to the size bound.
    const auto deadline = BoundedTcpRelay::Clock::now() + std::chrono::milliseconds(request.timeoutMs);
    const bool viaProxy = request.http && !request.proxyHost.isEmpty();
    std::function<void(const QString&)> onEnd;
    if (cut)
        onEnd = [&cut](const QString& reason) { cut(EndedText(reason)); };
    BoundedTcpRelay relay((viaProxy ? request.proxyHost : request.host).toStdString(),
                          viaProxy ? request.proxyPort : request.port, deadline, kMaxCddbReplyBytes, onEnd);
    if (relay.port() == 0)
        return Failure("Cannot open a local port for the FreeDB exchange");
    // A stop ends the exchange at once (at once, too, when it came already).
    const std::stop_callback onStop(stop, [&relay] { relay.stop(); });
    cddb_conn_t* conn = ConnectionThrough(request, relay.port(), deadline);
    if (!conn)
        return Failure("libcddb could not start");
    CddbAnswer answer;
    AskServer(conn, disc, answered, answer);
    cddb_destroy(conn);
    // What libcddb made of a reply the relay cut short is no answer.
    relay.stop();
    if (stop.stop_requested())
        return Failure("The FreeDB look-up was stopped");
    const QString reason = relay.endReason();
    return reason.isEmpty() ? answer : Failure(EndedText(reason));
}
