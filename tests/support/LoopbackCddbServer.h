#pragma once
// A FreeDB server on 127.0.0.1 for the album look-up tests, speaking CDDBP
// (its own socket) or answering through a LoopbackHttpServer (cddb.cgi).
// It runs on the test's thread. Whatever disc is asked for, it answers as
// its mode says; every command it received is logged.

#include "support/LoopbackHttpServer.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

class QTcpServer;
class QTcpSocket;

struct TestAlbum {
    QString artist = QStringLiteral("The Counters");
    QString album = QStringLiteral("Sectors");
    QString genre = QStringLiteral("Rock");
    int year = 1999;
    QStringList titles;
};

class LoopbackCddbServer : public QObject {
    Q_OBJECT
public:
    enum class Mode {
        Found,     // the album below, for any disc
        NoEntry,   // "202 No match found"
        Silent,    // accepts and never answers
        Raw,       // the read answers rawEntry as it stands
        // Hostile servers:
        Reset,       // answers the hello, then resets the connection
        Drip,        // answers the query with an endless list, a byte at a time
        ManyMatches, // answers the query with 200,000 matches
        HugeEntry,   // answers the read with 50 MB
    };

    LoopbackCddbServer();
    ~LoopbackCddbServer() override;

    // "cddbp://127.0.0.1:<port>".
    QString url() const;
    // Also serve cddb.cgi on http: "http://127.0.0.1:<port>/~cddb/cddb.cgi".
    QString httpUrl();

    Mode mode = Mode::Found;
    TestAlbum album;
    QByteArray rawEntry;        // Raw mode: the body after "210 ..."

    // The commands received ("cddb hello ...", "cddb query ..."), CDDBP and HTTP.
    QStringList commands() const { return commands_; }
    // A "cddbp://" address on which nothing listens.
    static QString refusedUrl();
    // Connections the client has not closed yet (CDDBP).
    int openConnections() const { return openConnections_; }

private:
    QByteArray reply(const QString& command);
    QByteArray entry(const QString& discId) const;
    void onLine(QTcpSocket* socket, const QByteArray& line);
    void drip(QTcpSocket* socket);
    void flood(QTcpSocket* socket);
    int openConnections_ = 0;

    QTcpServer* server_;
    LoopbackHttpServer* http_ = nullptr;
    QStringList commands_;
    QStringList queriedOffsets_;   // of the last query, for the entry
    QString queriedSeconds_;
};
