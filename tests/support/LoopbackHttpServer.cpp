/*
 * Serves canned HTTP answers on a loopback port the system picks. Each accepted connection goes
 * through answer(), which gathers the request across readyRead calls until the blank line that
 * ends the headers arrives. It then answers once: from the path's served response, from the
 * serveOthers function, or with 404. Every path is recorded and signalled before its answer is
 * written and the connection is closed.
 */
#include "support/LoopbackHttpServer.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

LoopbackHttpServer::LoopbackHttpServer() : server_(new QTcpServer(this))
{
    // Port 0 lets the system choose a free port, which port() and url() read back afterwards.
    server_->listen(QHostAddress::LocalHost, 0);
    connect(server_, &QTcpServer::newConnection, this, [this] {
        // Drains all pending connections, since one newConnection signal can stand for several.
        while (QTcpSocket* socket = server_->nextPendingConnection()) {
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { answer(socket); });
        }
    });
}

LoopbackHttpServer::~LoopbackHttpServer() = default;

QString LoopbackHttpServer::url() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(port());
}

quint16 LoopbackHttpServer::port() const
{
    return server_->serverPort();
}

void LoopbackHttpServer::serve(const QString& path, const Response& response)
{
    responses_.insert(path, response);
}

QString LoopbackHttpServer::deadUrl()
{
    // The port stays bound, without listening, for the whole test process: a
    // port that was merely free for a moment could go to a server of another
    // test running at the same time, which would then see our requests.
    static QTcpSocket* const holder = [] {
        auto* socket = new QTcpSocket;
        socket->bind(QHostAddress::LocalHost, 0);
        return socket;
    }();
    return QStringLiteral("http://127.0.0.1:%1").arg(holder->localPort());
}

void LoopbackHttpServer::answer(QTcpSocket* socket)
{
    // Bytes may arrive in pieces, so the request so far is kept on the socket itself; each
    // connection has its own buffer, which is freed with the socket.
    QByteArray request = socket->property("request").toByteArray() + socket->readAll();
    socket->setProperty("request", request);
    // Only the headers are awaited, and any body is never read; the "answered" mark stops a later
    // readyRead from answering twice.
    if (!request.contains("\r\n\r\n") || socket->property("answered").toBool())
        return;
    socket->setProperty("answered", true);

    // "GET /path HTTP/1.1"
    const QList<QByteArray> words = request.left(request.indexOf("\r\n")).split(' ');
    const QString path = words.size() >= 2 ? QString::fromLatin1(words[1]) : QString();
    requests_ << path;
    emit requested(path);
    // A served path wins; otherwise the serveOthers function gets the raw target, and with neither
    // set the answer is 404. For example, "/a?x=1" matches only serve("/a?x=1", ...), not "/a".
    const Response response = responses_.contains(path) || !others_ ? responses_.value(path, Response{404, "not found"})
                                                                     : others_(path);
    // The connection stays open with nothing written, so the client waits until its own timeout or
    // until the server goes.
    if (response.silent)
        return;

    QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + " Status\r\n"
                      "Content-Type: text/plain\r\nConnection: close\r\n";
    // Without Content-Length, the body's end shows only when disconnectFromHost below closes the
    // connection.
    if (response.sendLength)
        head += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
    socket->write(head + "\r\n" + response.body);
    socket->disconnectFromHost();
}
