/*
 * Returns fixed web addresses; only the maker's address can be overridden, by a trimmed
 * environment variable whose trailing slashes are removed.
 */
#include "common/records/WebAddresses.h"

namespace {
QString withoutTrailingSlashes(QString address)
{
    while (address.endsWith(QLatin1Char('/')))
        address.chop(1);
    return address;
}
}

QString MakerWebAddress()
{
    const QString over = qEnvironmentVariable("TUNEMILL_UPDATE_URL").trimmed();
    // A blank or whitespace-only variable falls back to the built-in address.
    if (!over.isEmpty())
        return withoutTrailingSlashes(over);
    return QStringLiteral("https://update.tunemill.org");
}

QString ProductWebAddress()
{
    return QStringLiteral("https://www.tunemill.org");
}

QString ProductMirrorAddress()
{
    return QStringLiteral("https://mirror.tunemill.org");
}

QString OtherProductAddress1()
{
    return QStringLiteral("https://www.tunemill.org/tagger");
}

QString OtherProductAddress2()
{
    return QStringLiteral("https://www.tunemill.org/cdtools");
}

QString OtherProductAddress3()
{
    return QStringLiteral("https://www.tunemill.org/sites");
}
