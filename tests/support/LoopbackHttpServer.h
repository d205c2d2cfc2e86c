#pragma once
// A tiny HTTP/1.1 server on 127.0.0.1 for tests of the network clients. It
// runs on the test's own thread, so it answers while the client under test
// waits in a local event loop. Each path answers as set; other paths get 404.

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class QTcpServer;
class QTcpSocket;

class LoopbackHttpServer : public QObject {
    Q_OBJECT
public:
    struct Response {
        int status = 200;
        QByteArray body;
        bool sendLength = true;  // false: the body ends when the connection closes
        bool silent = false;     // true: read the request and never answer
    };

    LoopbackHttpServer();
    ~LoopbackHttpServer() override;

    // "http://127.0.0.1:<port>", without a trailing "/".
    QString url() const;
    quint16 port() const;

    void serve(const QString& path, const Response& response);
    void serve(const QString& path, const QByteArray& body) { serve(path, Response{200, body}); }
    // Answers every path not served above (with its query string) instead of 404.
    void serveOthers(std::function<Response(const QString& path)> answer) { others_ = std::move(answer); }

    // The paths requested so far, in order.
    QStringList requests() const { return requests_; }

    // A loopback address on which nothing listens (connection refused); its
    // port is held for the process, so no other server can take it.
    static QString deadUrl();

signals:
    // A request has arrived (emitted before it is answered).
    void requested(const QString& path);

private:
    void answer(QTcpSocket* socket);

    QTcpServer* server_;
    QHash<QString, Response> responses_;
    std::function<Response(const QString&)> others_;
    QStringList requests_;
};
