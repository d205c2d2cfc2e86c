// The network module's entry point: HTTP GET with Qt Network.

#include "platform/modules/ModuleStamp.h"
#include "platform/net/HttpGetModule.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>

namespace {

class NetworkHttpGet : public HttpGet {
public:
    std::optional<QByteArray> get(const QUrl& url, int timeoutMs, qint64 maxBytes) override;
    void cancel() override
    {
        if (reply_)
            reply_->abort();
    }

private:
    QNetworkAccessManager manager_;
    QPointer<QNetworkReply> reply_;
};

std::optional<QByteArray> NetworkHttpGet::get(const QUrl& url, int timeoutMs, qint64 maxBytes)
{
    if (reply_)
        return std::nullopt;
    QNetworkRequest request(url);
    // Redirects may not leave https for http; Qt follows only http(s) anyway.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply* reply = manager_.get(request);
    reply_ = reply;

    QByteArray body;
    bool tooLong = false;
    auto abortAsTooLong = [&] {
        tooLong = true;
        reply->abort();
    };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [&] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > maxBytes)
            abortAsTooLong();
    });
    QObject::connect(reply, &QIODevice::readyRead, reply, [&] {
        body += reply->read(maxBytes + 1 - body.size());
        if (body.size() > maxBytes)
            abortAsTooLong();
    });

    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, reply, &QNetworkReply::abort);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    deadline.start(timeoutMs);
    if (!reply->isFinished())
        loop.exec();
    deadline.stop();
    // The loop also ends when the application quits (its window closed
    // meanwhile): what arrived so far is no whole answer.
    if (!reply->isFinished())
        reply->abort();

    if (!tooLong && reply->error() == QNetworkReply::NoError)
        body += reply->read(maxBytes + 1 - body.size());
    const bool ok = !tooLong && reply->error() == QNetworkReply::NoError && body.size() <= maxBytes;
    reply_.clear();
    // The handlers above refer to this frame's locals.
    QObject::disconnect(reply, nullptr, nullptr, nullptr);
    reply->deleteLater();
    return ok ? std::optional<QByteArray>(body) : std::nullopt;
}

const HttpGetModuleEntries Entries{[]() -> std::unique_ptr<HttpGet> { return std::make_unique<NetworkHttpGet>(); }};

}

TUNEMILL_MODULE_TABLE(net, Entries)
