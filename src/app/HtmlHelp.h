#pragma once
// Help: the program's own pages, built in, shown in the help window with its
// contents and index beside the page.

#include <QString>

// Opens the help window at topic ("overview.htm", "overview.htm#sites"); a
// topic that names no page shows the contents page. Reports nothing.
void RunHtmlHelp(const QString& topic);
