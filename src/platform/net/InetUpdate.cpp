#include "platform/net/InetUpdate.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

InetUpdate::InetUpdate(QObject* parent)
    : QObject(parent), manager_(new QNetworkAccessManager(this))
{
}

InetUpdate::~InetUpdate()
{
    Cancel();
}

QString InetUpdate::OpenURL(const QString& address)
{
    if (StillExecuting())
        return {};
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != "http" && scheme != "https"))
        return {};

    QNetworkRequest request(url);
    // Redirects may not leave https for http; Qt follows only http(s) anyway.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply* reply = manager_->get(request);
    reply_ = reply;

    QByteArray body;
    bool tooLong = false;
    auto abortAsTooLong = [&] {
        tooLong = true;
        reply->abort();
    };
    connect(reply, &QNetworkReply::metaDataChanged, reply, [&] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > MaxBodyBytes)
            abortAsTooLong();
    });
    connect(reply, &QIODevice::readyRead, reply, [&] {
        body += reply->read(MaxBodyBytes + 1 - body.size());
        if (body.size() > MaxBodyBytes)
            abortAsTooLong();
    });

    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    connect(&deadline, &QTimer::timeout, reply, &QNetworkReply::abort);
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    deadline.start(timeoutMs_);
    if (!reply->isFinished())
        loop.exec();
    deadline.stop();
    // The loop also ends when the application quits (its window closed
    // meanwhile): what arrived so far is no whole answer.
    if (!reply->isFinished())
        reply->abort();

    if (!tooLong && reply->error() == QNetworkReply::NoError)
        body += reply->read(MaxBodyBytes + 1 - body.size());
    const bool ok = !tooLong && reply->error() == QNetworkReply::NoError && body.size() <= MaxBodyBytes;
    reply_.clear();
    // The handlers above refer to this frame's locals.
    QObject::disconnect(reply, nullptr, nullptr, nullptr);
    reply->deleteLater();
    return ok ? QString::fromUtf8(body) : QString();
}

void InetUpdate::Cancel()
{
    if (reply_)
        reply_->abort();
}
