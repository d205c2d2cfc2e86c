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

private:
    QByteArray reply(const QString& command);
    QByteArray entry(const QString& discId) const;
    void onLine(QTcpSocket* socket, const QByteArray& line);

    QTcpServer* server_;
    LoopbackHttpServer* http_ = nullptr;
    QStringList commands_;
    QStringList queriedOffsets_;   // of the last query, for the entry
    QString queriedSeconds_;
};
