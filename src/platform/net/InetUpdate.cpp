/*
 * Runs one HTTP(S) GET at a time through an HttpGet made from the network module on first use,
 * turning the body into UTF-8 text and every failure into an empty string.
 */
#include "platform/net/InetUpdate.h"

#include "platform/net/HttpGetModule.h"

#include <QUrl>

InetUpdate::InetUpdate(QObject* parent) : QObject(parent) {}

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
    if (!transfer_) {
        // Without the network module there is no connection to be had.
        const HttpGetModuleEntries* module = HttpGetModule();
        if (!module)
            return {};
        transfer_ = module->make();
    }
    // Cancel and StillExecuting read this while get runs its local event loop.
    running_ = true;
    const std::optional<QByteArray> body = transfer_->get(url, timeoutMs_, MaxBodyBytes);
    running_ = false;
    return body ? QString::fromUtf8(*body) : QString();
}

void InetUpdate::Cancel()
{
    if (running_)
        transfer_->cancel();
}
