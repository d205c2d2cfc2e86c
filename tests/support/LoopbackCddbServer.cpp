/*
 * Runs a fake FreeDB server on the test's thread. A TCP server on localhost feeds each whole line
 * of each connection to onLine, which answers by mode: silence, a reset, or reply's text followed
 * by a drip or flood. reply logs every command and builds the CDDB answers. A query stores its
 * offsets and seconds so that entry echoes them back. httpUrl starts an HTTP server on first use
 * that sends cmd through the same reply.
 */
#include "support/LoopbackCddbServer.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrlQuery>

#include <sys/socket.h>

#include <memory>

LoopbackCddbServer::LoopbackCddbServer() : server_(new QTcpServer(this))
{
    // With port 0 the system picks a free port, which url reads back.
    server_->listen(QHostAddress::LocalHost, 0);
    connect(server_, &QTcpServer::newConnection, this, [this] {
        // One newConnection signal can cover several connections, so all of them are drained.
        while (QTcpSocket* socket = server_->nextPendingConnection()) {
            ++openConnections_;
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            // The counter drops only when the socket object is destroyed, after a disconnect or
            // the Reset path's deleteLater.
            connect(socket, &QObject::destroyed, this, [this] { --openConnections_; });
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
                // Only whole lines are handled; a partial line waits for more data.
                while (socket->canReadLine())
                    onLine(socket, socket->readLine().trimmed());
            });
            if (mode != Mode::Silent)
                socket->write("201 localhost CDDBP server v1.5PL0 ready\r\n");
        }
    });
}

LoopbackCddbServer::~LoopbackCddbServer() = default;

QString LoopbackCddbServer::url() const
{
    return QStringLiteral("cddbp://127.0.0.1:%1").arg(server_->serverPort());
}

QString LoopbackCddbServer::httpUrl()
{
    // Created once; later calls return the same address.
    if (!http_) {
        http_ = new LoopbackHttpServer;
        http_->setParent(this);
        http_->serveOthers([this](const QString& path) {
            // Without a '?', indexOf gives -1, so the whole path is parsed.
            const QUrlQuery query(path.mid(path.indexOf('?') + 1));
            // QUrlQuery does not turn '+' into a space, so the replacement is done here.
            const QString command = query.queryItemValue("cmd", QUrl::FullyDecoded).replace('+', ' ');
            // Each HTTP request logs two entries: this hello, then the command logged by reply.
            commands_ << "hello=" + query.queryItemValue("hello", QUrl::FullyDecoded).replace('+', ' ');
            LoopbackHttpServer::Response response;
            response.silent = mode == Mode::Silent;
            response.body = reply(command);
            return response;
        });
    }
    return http_->url() + "/~cddb/cddb.cgi";
}

QString LoopbackCddbServer::refusedUrl()
{
    return LoopbackHttpServer::deadUrl().replace("http:", "cddbp:");
}

void LoopbackCddbServer::onLine(QTcpSocket* socket, const QByteArray& line)
{
    // Silent logs each line but never writes.
    if (mode == Mode::Silent) {
        commands_ << QString::fromUtf8(line);
        return;
    }
    if (mode == Mode::Reset) {
        // Answers the hello, then resets the connection (a zero linger makes
        // the close a reset) while the client goes on writing.
        socket->write(reply(QString::fromUtf8(line)));
        socket->flush();
        const linger reset{1, 0};
        ::setsockopt(int(socket->socketDescriptor()), SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
        // abort closes at once, and with zero linger the close sends a reset instead of a normal
        // close.
        socket->abort();
        socket->deleteLater();
        return;
    }
    const QByteArray answer = reply(QString::fromUtf8(line));
    socket->write(answer);
    // Drip and HugeEntry first write reply's header line, then stream the rest.
    if (mode == Mode::Drip && line.startsWith("cddb query"))
        drip(socket);
    if (mode == Mode::HugeEntry && line.startsWith("cddb read"))
        flood(socket);
    if (line.startsWith("quit"))
        socket->disconnectFromHost();
}

QByteArray LoopbackCddbServer::reply(const QString& command)
{
    // Every command is logged, unrecognized ones included.
    commands_ << command;
    const QStringList w = command.split(' ', Qt::SkipEmptyParts);
    if (command.startsWith("cddb hello"))
        return "200 Hello and welcome\r\n";
    if (command.startsWith("proto"))
        return "201 OK, CDDB protocol level now: " + w.value(1).toUtf8() + "\r\n";
    if (command.startsWith("cddb query")) {
        if (mode == Mode::NoEntry)
            return "202 No match found\r\n";
        if (mode == Mode::Drip)
            return "211 Found inexact matches, list follows (until terminating marker)\r\n";
        if (mode == Mode::ManyMatches) {
            QByteArray list = "211 Found inexact matches, list follows (until terminating marker)\r\n";
            for (int i = 0; i < 200000; ++i)
                list += "rock " + QByteArray::number(0x10000000 + i, 16) + " The Counters / Sectors\r\n";
            return list + ".\r\n";
        }
        // "cddb query discid count offset... seconds"
        queriedOffsets_ = w.mid(4, w.value(3).toInt());
        // The count is word 3. For "cddb query d00a2b03 3 150 20000 40000 600", the offsets are
        // words 4 to 6 and the seconds value is word 7, "600".
        queriedSeconds_ = w.value(4 + w.value(3).toInt());
        return "200 rock " + w.value(2).toUtf8() + " " + album.artist.toUtf8() + " / " + album.album.toUtf8() + "\r\n";
    }
    // HugeEntry sends only the header and no terminator; flood supplies the body.
    if (command.startsWith("cddb read") && mode == Mode::HugeEntry)
        return "210 rock " + w.value(3).toUtf8() + " CD database entry follows\r\n";
    if (command.startsWith("cddb read")) {
        const QByteArray body = mode == Mode::Raw ? rawEntry : entry(w.value(3));
        return "210 rock " + w.value(3).toUtf8() + " CD database entry follows\r\n" + body + ".\r\n";
    }
    if (command.startsWith("quit"))
        return "230 Bye\r\n";
    return "500 Unrecognized command\r\n";
}

QByteArray LoopbackCddbServer::entry(const QString& discId) const
{
    // libcddb reads nothing before the offsets list and the disc length.
    QByteArray e = "# xmcd\r\n#\r\n# Track frame offsets:\r\n";
    // The offsets come from the last query, so a read with no query before it lists none.
    for (const QString& offset : queriedOffsets_)
        e += "#\t" + offset.toUtf8() + "\r\n";
    e += "#\r\n# Disc length: " + queriedSeconds_.toUtf8() + " seconds\r\n#\r\n";
    e += "# Revision: 1\r\n# Submitted via: tests 1.0\r\n#\r\n";
    e += "DISCID=" + discId.toUtf8() + "\r\n";
    e += "DTITLE=" + album.artist.toUtf8() + " / " + album.album.toUtf8() + "\r\n";
    e += "DYEAR=" + QByteArray::number(album.year) + "\r\n";
    e += "DGENRE=" + album.genre.toUtf8() + "\r\n";
    for (int i = 0; i < album.titles.size(); ++i)
        e += "TTITLE" + QByteArray::number(i) + "=" + album.titles[i].toUtf8() + "\r\n";
    // reply appends the terminating "." line.
    e += "EXTD=\r\nPLAYORDER=\r\n";
    return e;
}

void LoopbackCddbServer::drip(QTcpSocket* socket)
{
    // Each byte comes well within any per-read time-out, and the list never ends.
    static const QByteArray line = "rock 0a0b0c0d A / B\r\n";
    // The timer is parented to the socket, so it stops when the socket is destroyed.
    auto* timer = new QTimer(socket);
    auto sent = std::make_shared<qsizetype>(0);
    // One byte goes out per tick, cycling through the 21-byte line: the 22nd byte sent is the
    // line's first again.
    connect(timer, &QTimer::timeout, socket, [socket, sent] { socket->write(line.mid((*sent)++ % line.size(), 1)); });
    // At 20 ms per byte, about 50 bytes go out each second.
    timer->start(20);
}

void LoopbackCddbServer::flood(QTcpSocket* socket)
{
    // 50 MB of entry lines, a megabyte whenever the last one has gone out.
    constexpr qsizetype kChunk = 1 << 20;
    constexpr int kChunks = 50;
    // The 28-byte line is repeated 37449 times, giving 1048572 bytes, just under a megabyte.
    static const QByteArray chunk = QByteArray("# filler line of the entry\r\n").repeated(kChunk / 28);
    auto written = std::make_shared<int>(0);
    auto next = [socket, written] {
        // A chunk is queued only when the socket has nothing left to write, so at most one chunk
        // waits at a time, and writing stops after 50.
        if (socket->bytesToWrite() == 0 && *written < kChunks) {
            ++*written;
            socket->write(chunk);
        }
    };
    connect(socket, &QTcpSocket::bytesWritten, socket, next);
    // The first chunk goes out at once; each later one follows a bytesWritten signal.
    next();
}
