#include "app/HtmlHelp.h"

#include "platform/ui/UiBackend.h"

void RunHtmlHelp(const QString& topic)
{
    // The help window shows contents and index beside every page, so the
    // index and contents requests that precede the topic are one request here.
    CurrentUi().showHelp(topic, nullptr);
}
