/*
 * Keeps the one UiBackend in use, a pointer set from outside or a built-in QtUi, and checks link
 * schemes before links reach it.
 */
#include "platform/ui/UiBackend.h"

#include "platform/ui/QtUi.h"

namespace {
UiBackend* installed = nullptr;
}

UiBackend& CurrentUi()
{
    if (installed)
        return *installed;
    // Built on first use only, when no backend has been installed.
    static QtUi real;
    return real;
}

void SetUiBackend(UiBackend* backend)
{
    // The pointer is not owned; the installer must clear it before the backend is destroyed.
    installed = backend;
}

bool IsOpenableLink(const QUrl& url)
{
    static const QStringList schemes = {QStringLiteral("http"), QStringLiteral("https"),
                                        QStringLiteral("ftp"), QStringLiteral("mailto")};
    // The scheme is compared lower-cased, so "HTTP" passes as well.
    return url.isValid() && schemes.contains(url.scheme().toLower());
}

bool OpenDesktopLink(const QUrl& url)
{
    return IsOpenableLink(url) && CurrentUi().openUrl(url);
}
