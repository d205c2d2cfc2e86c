#include "common/widgets/WindowHelpers.h"

#include "platform/ui/UiBackend.h"
#include "platform/ui/WindowRegion.h"

#include <QUrl>
#include <QWidget>

#include <algorithm>
#include <iterator>

void RoundForm(QWidget* form, int16_t ellipseWidth, int16_t ellipseHeight)
{
    if (!form)
        return;
    const QSize outer = form->frameGeometry().size();
    SetRoundedRegion(form, outer.width(), outer.height(), ellipseWidth, ellipseHeight);
}

void OpenLink(QString& link, QString& mode, QWidget* /*owner*/)
{
    mode = mode.toUpper();
    QString text = link;
    qsizetype end = text.size();
    while (end > 0 && (text[end - 1] == QChar(0) || text[end - 1] == QLatin1Char(' ')))
        --end;
    text.truncate(end);

    // Only the scheme is compared without regard to case: the rest of an
    // address (a path on a case-sensitive server) is handed on as it stands.
    static const QString Schemes[] = {QStringLiteral("http://"), QStringLiteral("https://"),
                                      QStringLiteral("ftp://"), QStringLiteral("mailto:")};
    const bool hasScheme = std::any_of(std::begin(Schemes), std::end(Schemes), [&](const QString& scheme) {
        return text.startsWith(scheme, Qt::CaseInsensitive);
    });
    if (!hasScheme) {
        if (mode == QStringLiteral("WEB"))
            text.prepend(QStringLiteral("http://"));
        else if (mode == QStringLiteral("MAIL"))
            text.prepend(QStringLiteral("mailto:"));
    }
    link = text;
    OpenDesktopLink(QUrl(link));
}

void BrowseFolder(QString& folder, const QString& title, QWidget* owner)
{
    folder.clear();
    const std::optional<QString> chosen = CurrentUi().browseFolder(title, owner);
    if (!chosen || chosen->isEmpty())
        return;
    QString text = *chosen;
    // The root has no shorter form on Linux; "" would read as a cancel.
    if (text.size() > 1 && text.endsWith(QLatin1Char('/')))
        text.chop(1);
    folder = text;
}
