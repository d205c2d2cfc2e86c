/*
 * Keeps FreeDB client settings, letting TUNEMILL_FREEDB_URL replace entry 0; protocol and CGI path
 * follow from index, port, proxy and that URL.
 */
#include "FreeDBInfo.h"

#include <QUrl>

namespace {
const QString DefaultHttpPath = QStringLiteral("/~cddb/cddb.cgi");
}

FreeDBInfo::FreeDBInfo(const QString& appVersion) : version_(appVersion)
{
    const QUrl url(QString::fromLocal8Bit(qgetenv("TUNEMILL_FREEDB_URL")));
    if (!url.isValid() || url.host().isEmpty())
        return;
    entry0_ = url.host();
    entry0Http_ = url.scheme() == QLatin1String("http");
    // Without a port in the URL, HTTP gets 80 and CDDBP 8880.
    port_ = entry0Port_ = url.port(entry0Http_ ? 80 : 8880);
    entry0Path_ = url.path();
}

QString FreeDBInfo::ServerURL() const
{
    if (serverIndex_ == 0)
        return entry0_;
    return QString();  // entries 1 to 10 are kept empty
}

bool FreeDBInfo::UsesHttp() const
{
    if (!proxy_.trimmed().isEmpty() || port_ == 80)
        return true;
    // The URL's http scheme counts only while the port still equals the URL's; another port falls
    // back to CDDBP.
    return serverIndex_ == 0 && entry0Http_ && port_ == entry0Port_;
}

QString FreeDBInfo::HttpPath() const
{
    if (serverIndex_ == 0 && entry0Http_ && !entry0Path_.isEmpty())
        return entry0Path_;
    return DefaultHttpPath;
}
